#include "platform/qt/web_engine_process.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextDocumentFragment>
#include <QVBoxLayout>
#include <QWindow>

#include <X11/Xlib.h>

#include "platform/tabbed_line.h"

namespace tavrin::platform::qt {

WebEngineProcess::WebEngineProcess(const QString& program, WebEngineHost& host, QWidget* parent)
    : QWidget(parent), program_(program), host_(host) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

WebEngineProcess::~WebEngineProcess() {
  if (!process_) return;
  process_->disconnect(this);
  process_->closeWriteChannel();  // the engine ends when its input does
  if (!process_->waitForFinished(2000)) process_->kill();
}

void WebEngineProcess::load(const std::string& address) {
  requested_ = address;
  Send({"load", address});
}

void WebEngineProcess::write(const QString& html) {
  Send({"write", html.toStdString()});
  text_ = QTextDocumentFragment::fromHtml(html).toPlainText();
}

void WebEngineProcess::clearHistory() {
  Send({"clear"});
  canGoBack_ = canGoForward_ = false;
}

void WebEngineProcess::Send(std::initializer_list<std::string_view> fields) {
  if (!process_) {
    // Started on the first command; a process that ended is started again, its history lost.
    process_ = new QProcess(this);
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(process_, &QProcess::readyReadStandardOutput, this, &WebEngineProcess::ReadLines);
    connect(process_, &QProcess::finished, this, &WebEngineProcess::Ended);
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
      if (error == QProcess::FailedToStart) Ended();
    });
    process_->start(program_, {});
  }
  process_->write(QByteArray::fromStdString(TabbedLine(fields)));
}

void WebEngineProcess::ReadLines() {
  pending_ += process_->readAllStandardOutput();
  for (qsizetype end; (end = pending_.indexOf('\n')) >= 0;) {
    const QByteArray line = pending_.left(end);
    pending_.remove(0, end + 1);
    const std::vector<std::string> fields = TabbedFields(line.toStdString());
    Received(fields);
  }
}

void WebEngineProcess::Received(const std::vector<std::string>& fields) {
  const std::string& event = fields[0];
  auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
  if (event == "window") {
    Embed(WId(std::stoull(field(1))));
  } else if (event == "url") {
    address_ = field(1);
    host_.navigated(address_);
  } else if (event == "text") {
    text_ = QString::fromStdString(field(1));
  } else if (event == "loaded") {
    address_ = field(1);
    if (address_ == requested_) requested_.clear();
    host_.loaded(address_, QString::fromStdString(field(2)));
  } else if (event == "failed") {
    requested_.clear();
    host_.loadFailed(field(1));
  } else if (event == "history") {
    canGoBack_ = field(1) == "1";
    canGoForward_ = field(2) == "1";
  }
}

void WebEngineProcess::Embed(WId window) {
  delete container_;  // of the engine's earlier window, now gone
  container_ = QWidget::createWindowContainer(QWindow::fromWinId(window), this);
  // In a native window of the pane's own: the engine's window then stacks with the pane, below
  // the windows the main window puts over the pane (the open panel).
  container_->setAttribute(Qt::WA_NativeWindow);
  layout()->addWidget(container_);
  container_->show();  // the engine's window goes into the container before the engine maps it
  QGuiApplication::sync();
  Send({"show"});
  qApp->installEventFilter(this);
}

// A click into the engine's window gives it the keyboard (a form on a web page). The window
// manager knows nothing of that window, and so never gives the keyboard back when the user
// clicks the rest of the main window: a click there takes it back.
bool WebEngineProcess::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
    QWidget* widget = static_cast<QWidget*>(watched);
    if (widget->window() == window() && container_ && widget != container_.data()) {
      if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        XSetInputFocus(x11->display(), window()->winId(), RevertToParent, CurrentTime);
        XFlush(x11->display());
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void WebEngineProcess::Ended() {
  process_->deleteLater();
  process_ = nullptr;
  pending_.clear();
  canGoBack_ = canGoForward_ = false;
  const std::string lost = std::exchange(requested_, std::string());
  delete container_;  // of a window now gone
  if (!lost.empty()) host_.loadFailed(lost);
}

WebEngine* StartWebEngineProcess(WebEngineHost& host, QWidget* parent) {
  const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/tavrin-web");
  if (!QFileInfo(program).isExecutable()) {
    qWarning("No browser engine (%s), web pages cannot be shown", qPrintable(program));
    return nullptr;
  }
  return new WebEngineProcess(program, host, parent);
}

}  // namespace tavrin::platform::qt
