// tavrin-web: the browser engine of the main window's pane in a process of its own, so that the
// main program never loads Chromium nor the OpenGL context it needs: its start-up and memory
// stay as they are for a user who only types. The main program starts it on the first web page
// or file, embeds its window, and talks to it in lines on its standard input and output.
// Started with the program directory as its current directory, like the main program.
#include <QApplication>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <unistd.h>
#include <cstdio>
#include <string>

#include "platform/chm/help_files.h"
#include "platform/qt/browser_pane.h"
#include "platform/qt/qt_platform.h"
#include "platform/tabbed_line.h"
#include "platform/web/web_engine_view.h"

namespace tavrin::platform::web {
namespace {

void Send(std::initializer_list<std::string_view> fields) {
  const std::string line = TabbedLine(fields);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

// Between the view and the main program: the view's events go out as lines, the main
// program's commands come in as lines; the help pages are read here, from the same files.
class Bridge : public QObject, public qt::WebEngineHost {
 public:
  Bridge()
      : help_(std::filesystem::current_path(),
              QCoreApplication::applicationDirPath().toStdString()) {
    pages_.setHelpFiles(
        [this](std::string_view a) { return help_.Read(a); },
        [this](std::string_view b, std::string_view l) { return help_.Resolve(b, l); });
    view_ = qt::CreateWebEngineView(
        *this, [this](std::string_view a) { return qt::HelpPageForEngine(pages_, a); }, nullptr);
    // The window lives inside the main program's pane: no window manager frames it, and it
    // stays off the screen until it is there.
    QWidget* window = view_->widget();
    window->setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    window->move(-20000, -20000);
    window->setAttribute(Qt::WA_ShowWithoutActivating);  // the keyboard stays where it is
    window->installEventFilter(this);
    SendWindow();
  }

  // The engine's view makes its native window anew when it first draws (it needs an OpenGL
  // surface then); the main program embeds each one it is told of.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WinIdChange) SendWindow();
    return QObject::eventFilter(watched, event);
  }

  void Command(const std::vector<std::string>& fields) {
    const std::string& verb = fields[0];
    const std::string argument = fields.size() > 1 ? fields[1] : std::string();
    if (verb == "load") view_->load(argument);
    if (verb == "back") view_->back();
    if (verb == "forward") view_->forward();
    if (verb == "write") view_->write(QString::fromStdString(argument));
    if (verb == "clear") view_->clearHistory();
    if (verb == "show") view_->widget()->show();
    SendHistory();
  }

 private:
  void navigated(std::string_view address) override {
    Send({"url", address});
    SendHistory();
  }
  void loaded(std::string_view address, const QString& title) override {
    Send({"text", view_->text().toStdString()});
    Send({"loaded", address, title.toStdString()});
    SendHistory();
  }
  void loadFailed(std::string_view address) override {
    Send({"failed", address});
    SendHistory();
  }

  void SendWindow() {
    if (const WId id = view_->widget()->winId(); id != sentWindow_) {
      sentWindow_ = id;
      Send({"window", std::to_string(id)});
    }
  }

  void SendHistory() {
    Send({"history", view_->canGoBack() ? "1" : "0", view_->canGoForward() ? "1" : "0"});
  }

  HelpFiles help_;
  qt::ProgramPageSource pages_;
  qt::WebEngine* view_ = nullptr;
  WId sentWindow_ = 0;
};

}  // namespace
}  // namespace tavrin::platform::web

int main(int argc, char** argv) {
  tavrin::platform::qt::PrepareWebEngineApplication();
  QApplication app(argc, argv);
  tavrin::platform::web::Bridge bridge;
  // The main program's commands, a line at a time; its end (the pipe closed) ends this process.
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  std::string pending;
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[65536];
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) return QCoreApplication::quit();
    pending.append(buffer, std::size_t(got));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
      bridge.Command(tavrin::platform::TabbedFields(std::string_view(pending).substr(0, end)));
      pending.erase(0, end + 1);
    }
  });
  return app.exec();
}
