#include "platform/web/web_engine_view.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextDocumentFragment>
#include <QUrl>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include <QBuffer>

#include <unistd.h>

#include "platform/chm/help_files.h"

namespace tavrin::platform::qt {

bool SandboxCanRun() {
  if (geteuid() == 0) return false;
  for (const char* knob :
       {"/proc/sys/kernel/unprivileged_userns_clone", "/proc/sys/user/max_user_namespaces"}) {
    QFile file(QString::fromLatin1(knob));
    if (file.open(QIODevice::ReadOnly) && file.readAll().trimmed() == "0") return false;
  }
  return true;
}

void PrepareWebEngineApplication() {
  if (!SandboxCanRun()) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

namespace {

QUrl UrlOf(const std::string& address) {
  const QString a = QString::fromStdString(address);
  if (IsHelpAddress(address) || a.contains(QStringLiteral("://")) ||
      a.startsWith(QStringLiteral("about:"), Qt::CaseInsensitive)) {
    return QUrl(a);
  }
  return QUrl::fromLocalFile(a);  // a path, as the open panel writes it
}

std::string AddressOf(const QUrl& url) {
  // Help-file addresses keep their backslashes and "::" as the program writes them.
  if (url.scheme().compare(QStringLiteral("its"), Qt::CaseInsensitive) == 0)
    return QUrl::fromPercentEncoding(url.toEncoded()).toStdString();
  return url.toString().toStdString();
}

// Serves the "its:" pages of the compiled help files from the program's own reader.
class HelpSchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  HelpSchemeHandler(HelpPages pages, QObject* parent)
      : QWebEngineUrlSchemeHandler(parent), pages_(std::move(pages)) {}

  void requestStarted(QWebEngineUrlRequestJob* job) override {
    std::optional<HelpPage> page = pages_(AddressOf(job->requestUrl()));
    if (!page) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    auto* body = new QBuffer(job);
    body->setData(page->bytes);
    job->reply(page->mimeType, body);
  }

 private:
  HelpPages pages_;
};

class WebEngineView : public QWebEngineView, public WebEngine {
 public:
  WebEngineView(WebEngineHost& host, HelpPages helpPages, QWidget* parent)
      : QWebEngineView(parent), host_(host) {
    // A profile of the program's own: its cookies and cache stay apart from other programs'.
    profile_ = new QWebEngineProfile(QStringLiteral("Tavrin"), this);
    profile_->installUrlSchemeHandler("its", new HelpSchemeHandler(std::move(helpPages), this));
    connect(profile_, &QWebEngineProfile::downloadRequested, this, &WebEngineView::OpenOutside);
    // A failed navigation shows the program's own page, written into the document.
    profile_->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    NewPage();
  }
  // The page goes before its profile, which would otherwise go first as the older child.
  ~WebEngineView() override { delete page(); }

  QWidget* widget() override { return this; }

  void load(const std::string& address) override {
    requested_ = address;
    QWebEngineView::load(UrlOf(address));
  }
  void back() override { QWebEngineView::back(); }
  void forward() override { QWebEngineView::forward(); }
  bool canGoBack() const override { return history()->canGoBack(); }
  bool canGoForward() const override { return history()->canGoForward(); }
  // A page keeps its current entry through QWebEngineHistory::clear(); a new page has none.
  void clearHistory() override {
    QWebEnginePage* old = page();
    NewPage();
    old->deleteLater();
  }
  std::string address() const override { return address_; }
  QString text() const override { return text_; }

  void write(const QString& html) override {
    const QString literal =
        QString::fromUtf8(QJsonDocument(QJsonArray{html}).toJson(QJsonDocument::Compact));
    page()->runJavaScript(
        QStringLiteral("document.open();document.write(%1[0]);document.close();").arg(literal));
    text_ = QTextDocumentFragment::fromHtml(html).toPlainText();
  }

 private:
  void NewPage() {
    auto* page = new QWebEnginePage(profile_, this);
    connect(page, &QWebEnginePage::urlChanged, this, &WebEngineView::UrlChanged);
    connect(page, &QWebEnginePage::loadingChanged, this, &WebEngineView::LoadingChanged);
    setPage(page);
  }

  void UrlChanged(const QUrl& url) {
    if (!requested_.empty() && url == UrlOf(requested_)) {
      address_ = requested_;  // the program's own navigation, already known by its address
      requested_.clear();
      return;
    }
    if (url.isEmpty()) return;
    address_ = AddressOf(url);
    host_.navigated(address_);
  }

  void LoadingChanged(const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
      page()->toPlainText([this](const QString& text) {
        text_ = text;
        host_.loaded(address_, title());
      });
    } else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus) {
      std::string failed = requested_.empty() ? AddressOf(info.url()) : requested_;
      requested_.clear();
      host_.loadFailed(failed);
    }
  }

  // Documents a browser cannot show (".doc", ".rtf") open in the desktop's program for them.
  void OpenOutside(QWebEngineDownloadRequest* download) {
    download->cancel();
    QDesktopServices::openUrl(download->url());
  }

  WebEngineHost& host_;
  QWebEngineProfile* profile_ = nullptr;
  std::string requested_;  // the address the program asked for, until the engine shows it
  std::string address_;
  QString text_;
};

}  // namespace

WebEngine* CreateWebEngineView(WebEngineHost& host, HelpPages helpPages, QWidget* parent) {
  return new WebEngineView(host, std::move(helpPages), parent);
}

}  // namespace tavrin::platform::qt
