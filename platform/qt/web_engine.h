// The browser engine behind the main window's pane, as the program sees it. The engine
// (QtWebEngine, a Chromium) runs in a process of its own, tavrin-web in the program directory,
// started the first time a web page or a file is opened: a user who only types never pays for
// its start-up or its memory.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace tavrin::platform::qt {

// A page of a compiled help file as the engine gets it: bytes ready to show, links absolute.
struct HelpPage {
  QByteArray mimeType;
  QByteArray bytes;
};

// What the engine asks of the program.
class WebEngineHost {
 public:
  virtual ~WebEngineHost() = default;
  // The engine now shows address: a navigation the program asked for or a link followed.
  virtual void navigated(std::string_view address) = 0;
  // The page at address has loaded; the engine's text() is its text.
  virtual void loaded(std::string_view address, const QString& title) = 0;
  // Loading address failed; the engine shows nothing of its own for it.
  virtual void loadFailed(std::string_view address) = 0;
};

class WebEngine {
 public:
  virtual ~WebEngine() = default;
  virtual QWidget* widget() = 0;
  // Addresses are as the program writes them: "its:x.chm::/page.htm", a path, a URL.
  virtual void load(const std::string& address) = 0;
  virtual void back() = 0;
  virtual void forward() = 0;
  virtual bool canGoBack() const = 0;
  virtual bool canGoForward() const = 0;
  // Replaces the shown document's content; the address and the history stay.
  virtual void write(const QString& html) = 0;
  virtual std::string address() const = 0;
  virtual QString text() const = 0;  // plain text of the document shown, as last loaded
  // Forgets the history: the next page loaded is the first.
  virtual void clearHistory() = 0;
};

// The page an "its:" address names, for the engine; nothing when it does not exist.
using HelpPages = std::function<std::optional<HelpPage>(std::string_view address)>;

}  // namespace tavrin::platform::qt
