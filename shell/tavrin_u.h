// The main window TavrinU: toolbar, popup menu, lookup area, browser pane and status line, its
// tray icon, the keyboard-hook binding and the hot keys the library reports to it.
#pragma once

#include <QIcon>
#include <QWidget>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "app/commands.h"
#include "app/program.h"
#include "lookup/lookup_area.h"
#include "shell/open_panel.h"
#include "platform/html_view.h"
#include "platform/platform.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QStatusBar;
class QToolBar;

namespace tavrin::shell {

class Menus;
class Toolbar;

inline constexpr char16_t kMainCaption[] = u"Việt Tavrin 2004";
// The question before the program ends by the user's close request or the button "Quit".
inline constexpr char16_t kCloseQuestion[] = u"Muốn đóng chương trình Việt-Tavrin-2004 ?";
inline constexpr char16_t kCloseTitle[] = u"Việt Tavrin 2004 on Browser";
inline constexpr char kStartPage[] = "its:hvtdu.chm::/html\\khoidong.htm";
inline constexpr int kMinimumWidth = 8790 / 15;  // 8790 twips at 96 dots per inch

// The program's icon: the main window's, its tray icon's and every other window's.
QIcon ProgramIcon();

class TavrinU : public QWidget {
 public:
  TavrinU(app::Program& program, platform::Platform& platform, app::Commands& commands);
  ~TavrinU() override;

  // Creation and loading; false when the keyboard-hook library is missing (already reported).
  bool Load();
  platform::WindowHandle handle();
  platform::TrayIconRecord TrayRecord();
  void RemoveTrayIcon();
  void RemoveHook();

  // The hint of the empty box, in the working set of the letter tables; the switches show it
  // again in their set while the user has typed nothing.
  void ShowHint();
  bool hintShown() const { return hintShown_; }
  void MoMenu();
  // Restored from minimized, raised and made active: for a page opened from the menu and for a
  // later start of the program.
  void BringToFront();
  void TrayMouse(int mouseMessage);
  void KeyUp(int keyCode, int shift);      // hot keys and Escape
  void ToolbarButton(const QString& key);  // tbToolBar_ButtonClick, by the button's key
  void ShowOpenPanel();                    // the panel Picture2, to browse or open a file
  // Escape: the popup hidden, else the keys typed dropped; with the input method off the lookup
  // area emptied too.
  void Escape();
  void BrowserButton(const QString& key);
  // The close command's unload: the close request then goes through without a question.
  void UnloadByProgram();

  QAction* item(const char* name) const;   // a menu item of Menunoi by its name
  QAction* button(const char* key) const;  // a button of tbToolbar by its key
  QLineEdit* Text1() const { return text1_; }
  QLabel* Label2() const { return label2_; }
  QStatusBar* StatusBar1() const { return statusBar1_; }
  QMenu* Menunoi() const { return menunoi_; }
  QToolBar* tbToolbar() const { return tbToolbar_; }
  Menus& menus() { return *menus_; }
  platform::HtmlView& WebBrowser1() { return *webBrowser1_; }
  platform::HtmlView& WebBrowser2() { return *webBrowser2_; }
  lookup::LookupArea& lookupArea() { return *lookupArea_; }
  // The lookup area's search of a reading, for the toolbar.
  void FindReading(std::u16string_view reading) { lookupArea_->FindReading(reading); }
  QWidget* Picture1() const { return picture1_; }
  OpenPanel* Picture2() const { return picture2_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildToolbar();
  void BuildMenu();
  void BuildLookupArea();
  void BuildBrowserPane();
  void CopySelection();  // of the application in front, for a lookup or transliteration
  void SelectionHotKey(int keyCode);
  void RefreshTypedText();

  app::Program& program_;
  platform::Platform& platform_;
  app::Commands& commands_;
  bool trayAdded_ = false;
  bool hintShown_ = false;
  bool unloadingByProgram_ = false;
  std::uintptr_t hook_ = 0;

  std::unique_ptr<Menus> menus_;
  std::unique_ptr<lookup::LookupArea> lookupArea_;  // the events of the lookup area's controls
  std::unique_ptr<Toolbar> toolbar_;
  QToolBar* tbToolbar_ = nullptr;
  QMenu* menunoi_ = nullptr;
  QMenu* menuan_ = nullptr;
  std::map<std::string, QAction*> items_;
  std::map<std::string, QAction*> buttons_;
  QWidget* picAddress_ = nullptr;
  QLabel* lblAddress_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  std::array<QPushButton*, 10> command2_{};
  std::array<QPushButton*, 2> command1_{};
  QLabel* picture3_ = nullptr;
  QWidget* picture1_ = nullptr;
  platform::HtmlView* webBrowser1_ = nullptr;
  platform::HtmlView* webBrowser2_ = nullptr;
  QToolBar* toolbar1_ = nullptr;
  OpenPanel* picture2_ = nullptr;
  QStatusBar* statusBar1_ = nullptr;
};

}  // namespace tavrin::shell
