#include "platform/qt/text_browser_view.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTimer>
#include <QUrl>

#include "platform/trace.h"
#include "text/cp1252.h"

namespace tavrin::platform::qt {

const char16_t kCannotShowPage[] =
    u"<html><body><p>The page cannot be displayed.</p></body></html>";

namespace {

std::string LinkText(const QUrl& url) {
  // Help-file links keep their backslashes and "::" as written.
  return QUrl::fromPercentEncoding(url.toEncoded()).toStdString();
}

// The pages were written for a browser that keeps a margin around the page body: 15 pixels
// above and below, 10 at the sides. Windows place controls over the top of their views on
// that understanding (the candidate window's number buttons).
void KeepBodyMargins(QTextDocument* document) {
  QTextFrameFormat format = document->rootFrame()->frameFormat();
  format.setTopMargin(15);
  format.setBottomMargin(15);
  format.setLeftMargin(10);
  format.setRightMargin(10);
  document->rootFrame()->setFrameFormat(format);
}

}  // namespace

QString JoinCssLengths(const QString& html) {
  static const QRegularExpression spacedSize(
      QStringLiteral(R"((font-size\s*:\s*)([+-]?(?:\d+(?:\.\d*)?|\.\d+))\s+)"
                     R"((pt|px|pc|in|cm|mm|em|ex|%)(?![\w-]))"),
      QRegularExpression::CaseInsensitiveOption);
  // Most pages have no spaced length at all: one search says so, where going through every tag
  // costs a dictionary page with its tables more than its layout's first step.
  if (!html.contains(spacedSize)) return html;
  // Only inside tags and style elements, where CSS is; the text of the page stays as written.
  static const QRegularExpression markup(
      QStringLiteral(R"(<style\b[^>]*>.*?</style\s*>|<[^>]*>)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  QString out;
  out.reserve(html.size());
  qsizetype done = 0;
  for (auto it = markup.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    QString piece = m.captured(0);
    if (!piece.contains(QLatin1String("font-size"), Qt::CaseInsensitive)) continue;
    piece.replace(spacedSize, QStringLiteral("\\1\\2\\3"));
    out += QStringView(html).mid(done, m.capturedStart(0) - done);
    out += piece;
    done = m.capturedEnd(0);
  }
  if (done == 0) return html;
  out += QStringView(html).mid(done);
  return out;
}

QString DecodePage(const std::string& bytes) {
  const QByteArray data = QByteArray::fromStdString(bytes);
  if (auto declared = QStringConverter::encodingForHtml(data)) {
    QStringDecoder decoder(*declared);
    return decoder(data);
  }
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(data);
  if (!utf8.hasError()) return text;
  return QString::fromStdU16String(text::DecodeCp1252(bytes));
}

TextBrowserView::TextBrowserView(PageSource& source, QWidget* parent)
    : QTextBrowser(parent), source_(source) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    const std::string link = LinkText(url);
    if (!link.empty() && link[0] == '#') {
      scrollToAnchor(QString::fromStdString(link.substr(1)));
      return;
    }
    navigate(source_.resolve(address_, link));
  });
}

void TextBrowserView::navigate(std::string_view address) {
  pending_ = std::string(address);
  if (hasPending_) return;
  hasPending_ = true;
  QTimer::singleShot(0, this, [this] { loadPending(); });
}

void TextBrowserView::loadPending() {
  if (!hasPending_) return;
  hasPending_ = false;
  load(pending_, true);
}

void TextBrowserView::back() {
  if (history_.empty() || historyAt_ == 0) return;
  --historyAt_;
  load(history_[historyAt_], false);
}

void TextBrowserView::forward() {
  if (historyAt_ + 1 >= history_.size()) return;
  ++historyAt_;
  load(history_[historyAt_], false);
}

// The page at address becomes the one on show, in the history and the trace.
void TextBrowserView::enter(const std::string& address, bool newEntry) {
  // Loading the page on show again (the candidate page after every key) is no new entry: the
  // history would grow with every key typed.
  if (newEntry && !(historyAt_ < history_.size() && history_[historyAt_] == address)) {
    if (!history_.empty()) history_.resize(historyAt_ + 1);
    history_.push_back(address);
    historyAt_ = history_.size() - 1;
  }
  address_ = address;
  if (Trace& trace = ProgramTrace(); trace.on()) trace.navigate(WindowName(), ViewName(), address);
}

void TextBrowserView::load(const std::string& address, bool newEntry) {
  enter(address, newEntry);
  if (address == "about:blank") {
    showHtml(QString());
    return;
  }
  std::optional<std::string> bytes = source_.read(address);
  if (!bytes) {
    bool cancel = false;
    if (onError_) onError_(address, source_.problem(address), cancel);
    if (!cancel) showHtml(QString::fromStdU16String(kCannotShowPage));
    return;
  }
  showHtml(DecodePage(*bytes));
}

// In one edit block, so the page is laid out once, with its margins: not once before them and
// again after.
void TextBrowserView::showHtml(const QString& html) {
  QTextCursor block(QTextBrowser::document());
  block.beginEditBlock();
  setHtml(JoinCssLengths(html));
  KeepBodyMargins(QTextBrowser::document());
  block.endEditBlock();
}

void TextBrowserView::show(std::string_view address, std::u16string_view html) {
  hasPending_ = false;  // a page asked for earlier would come after this one
  enter(std::string(address), true);
  showHtml(QString::fromStdU16String(std::u16string(html)));
}

void TextBrowserView::write(std::u16string_view html) {
  if (Trace& trace = ProgramTrace(); trace.on())
    trace.documentWritten(WindowName(), ViewName(), html);
  showHtml(QString::fromStdU16String(std::u16string(html)));
}

std::string TextBrowserView::WindowName() const { return window()->objectName().toStdString(); }

std::string TextBrowserView::ViewName() const { return objectName().toStdString(); }

std::u16string TextBrowserView::document() const { return toPlainText().toStdU16String(); }

void TextBrowserView::onNavigateError(NavigateError handler) { onError_ = std::move(handler); }

QVariant TextBrowserView::loadResource(int type, const QUrl& name) {
  const std::string address = source_.resolve(address_, LinkText(name));
  std::optional<std::string> bytes = source_.read(address);
  if (!bytes) return {};
  if (type == QTextDocument::ImageResource) return QByteArray::fromStdString(*bytes);
  return DecodePage(*bytes);
}

}  // namespace tavrin::platform::qt
