// The desktop services that Qt provides: clipboard, tray icons, the settings store, programs,
// message boxes, dialogs, sleeping, the hook library's loading, the single-instance lock and the
// HTML views.
#pragma once

#include <QLibrary>
#include <QLockFile>
#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/html_view.h"
#include "platform/platform.h"

class QLocalServer;
class QSystemTrayIcon;

namespace tavrin::platform::qt {

// Everything but the paste offered for one Control+V, which needs the desktop's own clipboard
// protocol (x11/x11_clipboard.h).
class QtClipboard : public Clipboard {
 public:
  void clear() override;
  void setRichText(std::string_view rtf, std::u16string_view plainAlongside) override;
  std::string richText() override;
  void setText(std::u16string_view text) override;
  std::u16string text() override;
  bool setImage(const std::vector<ImageFormat>& formats) override;
};

// PRIMARY through Qt's selection clipboard, or first through a faster reader of another
// application's selection where the platform has one; the copy keys through the keyboard, the
// clipboard after them.
class QtSelection : public Selection {
 public:
  // The rich text of another application's PRIMARY; nothing when Qt is to read it instead.
  using PrimaryReader = std::function<std::optional<std::string>()>;
  QtSelection(Keyboard& keyboard, Clipboard& clipboard, Sleeper& sleeper,
              PrimaryReader readPrimary = nullptr)
      : keyboard_(keyboard),
        clipboard_(clipboard),
        sleeper_(sleeper),
        readPrimary_(std::move(readPrimary)) {}
  bool capture(CopyKeys keys) override;
  std::string richText(int waitMs) override;

 private:
  std::string PrimaryRichText();

  Keyboard& keyboard_;
  Clipboard& clipboard_;
  Sleeper& sleeper_;
  PrimaryReader readPrimary_;
  std::string captured_;
};

class QtTrayIcons : public TrayIcons {
 public:
  ~QtTrayIcons() override;
  bool available() override;
  bool notifyIcon(TrayAction action, const TrayIconRecord& record,
                  std::function<void(int)> onMouse) override;
  // The icon added for owner and id, showing the owner window's icon; null when none is.
  QSystemTrayIcon* icon(std::uint32_t owner, std::uint32_t id) const;

 private:
  std::map<std::pair<std::uint32_t, std::uint32_t>, QSystemTrayIcon*> icons_;
};

// QSettings in INI form: application -> the file ~/.config/<application>.ini, section -> group.
class QtSettingsStore : public SettingsStore {
 public:
  std::optional<std::u16string> value(std::string_view application, std::string_view section,
                                      std::string_view key) override;
  // All keys go into a copy of the file, written by QSettings in its own format, and the copy
  // then takes the file's place in one rename.
  void setValues(std::string_view application, std::string_view section,
                 const SettingValues& values) override;
};

// "X.exe" names the program X in the program directory, else on the search path.
class QtPrograms : public Programs {
 public:
  bool start(std::u16string_view commandLine) override;
};

class QtMessages : public Messages {
 public:
  Answer show(std::u16string_view text, std::u16string_view title, Buttons buttons,
              Icon icon) override;
};

class QtSleeper : public Sleeper {
 public:
  void sleep(int milliseconds) override;
};

class QtDialogs : public Dialogs {
 public:
  std::optional<FontChoice> chooseFont(std::u16string_view title, const FontChoice& start) override;
  std::uint32_t chooseColor(std::uint32_t start) override;
  std::optional<std::string> chooseFileToOpen(std::u16string_view title) override;
};

// libqxdll.so loaded with QLibrary.
class QtHookLibrary : public HookLibrary {
 public:
  ~QtHookLibrary() override;
  bool load(std::string_view name) override;
  std::string fileName(std::string_view name) override;
  std::string damage() override;
  int NhanDien(WindowHandle target, WindowHandle mainWindow) override;
  void KeysHandled(std::uint32_t serial, bool readingPending) override;
  std::uintptr_t installHook(std::string_view procedure) override;
  void removeHook(std::uintptr_t hook) override;
  void release() override;

 private:
  QLibrary library_;
  std::string name_;
  std::string damage_;
  void* nhanDien_ = nullptr;
  void* keysHandled_ = nullptr;
  void* hookProc_ = nullptr;
  bool installed_ = false;
};

// Picture-conversion libraries loaded with QLibrary, each once.
class QtImageLibrary : public ImageLibrary {
 public:
  ~QtImageLibrary() override;
  std::string libraryFile(std::string_view name) override;
  Conversion convert(std::string_view library, std::string_view procedure, std::string_view source,
                     std::string_view destination) override;

 private:
  std::map<std::string, std::unique_ptr<QLibrary>> libraries_;
};

// A lock file in the user's runtime directory, and beside it a local socket on which the copy
// holding the lock hears a later copy's request to come to the front.
class QtInstanceLock : public InstanceLock {
 public:
  explicit QtInstanceLock(QString name);
  ~QtInstanceLock() override;
  LockResult acquire() override;
  std::string whyUnavailable() override;
  void onActivate(std::function<void()> activate) override;
  void activateRunning() override;

 private:
  void Listen();
  bool TakeOverFromTheDead();

  QString lockPath_;
  QLockFile lock_;
  QString serverName_;
  std::unique_ptr<QLocalServer> server_;
  std::function<void()> activate_;
};

class QtApplication : public Application {
 public:
  void endProgram(int exitCode) override;
};

// The XDG autostart entry "tavrin.desktop" in the user's configuration directory. It starts the
// installed launcher when there is one, else this program in the directory it runs in.
class QtAutostart : public Autostart {
 public:
  bool enabled() override;
  bool enable(bool on) override;
};

// Files on disk (paths and file:// addresses) and, through the help-file reader, "its:" pages.
class ProgramPageSource : public PageSource {
 public:
  using HelpReader = std::function<std::optional<std::string>(std::string_view address)>;
  using HelpResolver = std::function<std::string(std::string_view base, std::string_view link)>;
  using HelpProblem = std::function<std::u16string(std::string_view address)>;
  void setHelpFiles(HelpReader read, HelpResolver resolve, HelpProblem problem = {});

  std::optional<std::string> read(std::string_view address) override;
  std::string resolve(std::string_view basePage, std::string_view link) override;
  std::u16string problem(std::string_view address) override;

 private:
  HelpReader readHelp_;
  HelpResolver resolveHelp_;
  HelpProblem helpProblem_;
};

class QtHtmlViews : public HtmlViews {
 public:
  explicit QtHtmlViews(PageSource& source) : source_(source) {}
  HtmlView* create(QWidget* parent) override;
  HtmlView* createPane(QWidget* parent) override;

 private:
  PageSource& source_;
};

}  // namespace tavrin::platform::qt
