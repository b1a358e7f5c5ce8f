// The popup window WPopup: a small quick view above all windows, with a tray icon of its own.
// Other subsystems show pages (page mode) or texts (text mode) in it; it hides instead of
// closing.
#pragma once

#include <QIcon>
#include <QWidget>

#include "platform/html_view.h"
#include "platform/platform.h"
#include "app/commands.h"
#include "app/program.h"

class QPushButton;
class QTextEdit;

namespace tavrin::popup {

// What a view shows when a page cannot be found.
extern const char16_t kPageNotFound[];

// The window's own icon, shown by its tray icon; it differs from the program's.
QIcon PopupIcon();

class WPopup : public QWidget {
 public:
  WPopup(app::Program& program, platform::Platform& platform, app::Commands& commands);

  // Creation adds the tray icon; loading makes the window topmost and blanks the view.
  void Load();
  platform::WindowHandle handle();
  platform::TrayIconRecord TrayRecord();

  void ShowPage(std::string_view address);
  void ShowText(std::u16string_view text);
  platform::HtmlView& WebBrowser1() { return *webBrowser1_; }
  QTextEdit* Text1() { return text1_; }

  void TrayMouse(int mouseMessage);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  app::Program& program_;
  platform::Platform& platform_;
  app::Commands& commands_;
  platform::HtmlView* webBrowser1_ = nullptr;
  QTextEdit* text1_ = nullptr;
  QPushButton* command1_ = nullptr;
};

}  // namespace tavrin::popup
