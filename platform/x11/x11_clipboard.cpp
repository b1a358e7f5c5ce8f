#include "platform/x11/x11_clipboard.h"

// Qt first: the X headers define macros (Bool, Status) that Qt's headers refuse to follow.
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include "platform/timing_log.h"
#include "platform/trace.h"

namespace tavrin::platform::x11 {
namespace {

constexpr int kQuietMs = 50;
constexpr int kNoRequestMs = 3000;

// The formats Qt serves the rich text and its plain text in.
constexpr const char* kTextTargets[] = {
    "text/rtf", "application/rtf", "UTF8_STRING", "STRING",
    "TEXT",     "COMPOUND_TEXT",   "text/plain",  "text/plain;charset=utf-8"};

std::unique_ptr<QMimeData> CopyOf(const QMimeData* data) {
  if (!data || data->formats().isEmpty()) return nullptr;
  auto copy = std::make_unique<QMimeData>();
  for (const QString& format : data->formats()) copy->setData(format, data->data(format));
  return copy;
}

}  // namespace

X11Clipboard::X11Clipboard(X11Connection& connection) {
  if (Display* d = connection.display()) {
    clipboard_ = std::uint32_t(XInternAtom(d, "CLIPBOARD", False));
    for (const char* target : kTextTargets) {
      textTargets_.insert(std::uint32_t(XInternAtom(d, target, False)));
    }
  }
  quiet_.setSingleShot(true);
  deadline_.setSingleShot(true);
  QObject::connect(&quiet_, &QTimer::timeout, [this] { PasteTaken(); });
  QObject::connect(&deadline_, &QTimer::timeout, [this] { PasteTaken(); });
}

X11Clipboard::~X11Clipboard() {
  if (installed_ && QCoreApplication::instance()) {
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
}

void X11Clipboard::offerPaste(std::string_view rtf, std::u16string_view plainAlongside,
                              std::function<void()> taken) {
  if (taken_) PasteTaken();  // one paste at a time
  const auto start = TimingLog::Clock::now();
  if (!installed_ && QCoreApplication::instance()) {
    QCoreApplication::instance()->installNativeEventFilter(this);
    installed_ = true;
  }
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!(savedIsCurrent_ && clipboard->ownsClipboard())) saved_ = CopyOf(clipboard->mimeData());
  savedIsCurrent_ = false;
  setRichText(rtf, plainAlongside);
  taken_ = std::move(taken);
  quiet_.stop();
  deadline_.start(kNoRequestMs);
  ProgramTimingLog().since("paste_offer_ms", start);
}

bool X11Clipboard::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (!taken_ || eventType != "xcb_generic_event_t") return false;
  auto* event = static_cast<xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7F) != XCB_SELECTION_REQUEST) return false;
  auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event);
  if (request->selection != clipboard_) return false;
  if (textTargets_.contains(request->target)) {
    deadline_.stop();
    quiet_.start(kQuietMs);
  }
  return false;  // Qt answers it
}

void X11Clipboard::PasteTaken() {
  const auto start = TimingLog::Clock::now();
  quiet_.stop();
  deadline_.stop();
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (saved_) {
    clipboard->setMimeData(CopyOf(saved_.get()).release());
    if (Trace& trace = ProgramTrace(); trace.on())
      trace.clipboardWritten(saved_->formats().join(QLatin1Char(' ')).toStdString());
  } else {
    clipboard->clear();
  }
  savedIsCurrent_ = true;
  ProgramTimingLog().since("paste_restore_ms", start);
  auto taken = std::move(taken_);
  taken_ = nullptr;
  if (taken) taken();
}

}  // namespace tavrin::platform::x11
