// The browser engine as the main program holds it: tavrin-web, started on first use, its window
// embedded in this widget, its state mirrored from the lines it sends. One message per line, as
// tabbed lines (platform/tabbed_line.h):
//
//   to the engine:   load ADDRESS | back | forward | write HTML | clear | show
//   from the engine: window ID | url ADDRESS | loaded ADDRESS TITLE | text PLAIN
//                    | failed ADDRESS | history CAN_BACK CAN_FORWARD (0 or 1)
#pragma once

#include <QPointer>
#include <QProcess>
#include <QWidget>

#include <string>
#include <vector>

#include "platform/qt/web_engine.h"

namespace tavrin::platform::qt {

class WebEngineProcess : public QWidget, public WebEngine {
 public:
  // Starts program (tavrin-web) in the current directory.
  WebEngineProcess(const QString& program, WebEngineHost& host, QWidget* parent);
  ~WebEngineProcess() override;

  QWidget* widget() override { return this; }
  void load(const std::string& address) override;
  void back() override { Send({"back"}); }
  void forward() override { Send({"forward"}); }
  bool canGoBack() const override { return canGoBack_; }
  bool canGoForward() const override { return canGoForward_; }
  void write(const QString& html) override;
  std::string address() const override { return address_; }
  QString text() const override { return text_; }
  void clearHistory() override;

  // What the engine said, a line at a time (the process's output; tests feed lines).
  void Received(const std::vector<std::string>& fields);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Send(std::initializer_list<std::string_view> fields);
  void ReadLines();
  void Embed(WId window);
  void Ended();

  QString program_;
  WebEngineHost& host_;
  QProcess* process_ = nullptr;
  QPointer<QWidget> container_;  // the engine's window, embedded
  QByteArray pending_;           // output not yet a whole line
  std::string requested_;        // the address asked for, until the engine has shown or failed it
  std::string address_;
  QString text_;
  bool canGoBack_ = false;
  bool canGoForward_ = false;
};

// The engine of the program directory's tavrin-web; null, with a warning, when it is missing.
WebEngine* StartWebEngineProcess(WebEngineHost& host, QWidget* parent);

}  // namespace tavrin::platform::qt
