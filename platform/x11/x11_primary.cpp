#include "platform/x11/x11_primary.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>

#include "text/plain_rich_text.h"
#include "text/u16.h"

namespace tavrin::platform::x11 {
namespace {

using Clock = std::chrono::steady_clock;

// In the order they are chosen: rich text as the application wrote it first.
constexpr const char* kRichTargets[] = {"text/rtf", "application/rtf", "text/richtext"};
constexpr const char* kUtf8Targets[] = {"UTF8_STRING", "text/plain;charset=utf-8"};

Atom AtomOf(Display* d, const char* name) { return XInternAtom(d, name, False); }

}  // namespace

X11Primary::X11Primary(X11Connection& connection, std::chrono::milliseconds answerWait)
    : d_(connection.display()), answerWait_(answerWait) {
  if (!d_) return;
  window_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 1, 1, 0, 0, 0);
  property_ = AtomOf(d_, "TAVRIN_PRIMARY");
}

X11Primary::~X11Primary() {
  if (d_ && window_) XDestroyWindow(d_, window_);
}

std::optional<std::string> X11Primary::richText() {
  if (!d_) return std::nullopt;
  if (XGetSelectionOwner(d_, XA_PRIMARY) == None) return std::string();
  const Answer formats = Convert(AtomOf(d_, "TARGETS"));
  // An owner that does not answer has nothing to give; one without a list may still have text.
  if (formats.outcome == Answer::NotInTime) return std::string();
  if (formats.outcome == Answer::Refused || formats.type != XA_ATOM) return std::nullopt;
  const auto offered = [&](const char* name) {
    return std::ranges::find(formats.list, AtomOf(d_, name)) != formats.list.end();
  };
  // The text in one format: nothing when it comes in pieces, empty when it does not come.
  const auto read = [&](const char* name) -> std::optional<std::string> {
    Answer text = Convert(AtomOf(d_, name));
    if (text.outcome == Answer::Given && text.type == AtomOf(d_, "INCR")) return std::nullopt;
    return std::move(text.bytes);
  };
  for (const char* name : kRichTargets) {
    if (offered(name)) return read(name);
  }
  for (const char* name : kUtf8Targets) {
    if (!offered(name)) continue;
    const std::optional<std::string> utf8 = read(name);
    if (!utf8 || utf8->empty()) return utf8;
    return text::PlainTextRichText(text::FromUtf8(*utf8));
  }
  if (offered("STRING")) {
    const std::optional<std::string> latin1 = read("STRING");
    if (!latin1 || latin1->empty()) return latin1;
    std::u16string plain;
    for (const unsigned char byte : *latin1) plain += char16_t(byte);  // ISO 8859-1
    return text::PlainTextRichText(plain);
  }
  return std::nullopt;
}

X11Primary::Answer X11Primary::Convert(unsigned long target) {
  // An answer to an earlier question that came too late is no answer to this one.
  for (XEvent stale; XCheckTypedWindowEvent(d_, window_, SelectionNotify, &stale);) {
  }
  XDeleteProperty(d_, window_, property_);
  XConvertSelection(d_, XA_PRIMARY, target, property_, window_, CurrentTime);
  XFlush(d_);
  Answer answer;
  const std::optional<bool> given = WaitForAnswer(target);
  if (!given) return answer;
  answer.outcome = Answer::Refused;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (!*given || XGetWindowProperty(d_, window_, property_, 0, 0x1FFFFFFF, True, AnyPropertyType,
                                    &type, &format, &items, &after, &data) != Success) {
    return answer;
  }
  answer.outcome = Answer::Given;
  answer.type = type;
  if (data && format == 8) answer.bytes.assign(reinterpret_cast<const char*>(data), items);
  // Xlib gives 32-bit items as longs.
  if (data && format == 32) {
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    answer.list.assign(longs, longs + items);
  }
  if (data) XFree(data);
  return answer;
}

std::optional<bool> X11Primary::WaitForAnswer(unsigned long target) {
  const auto deadline = Clock::now() + answerWait_;
  for (;;) {
    XEvent ev;
    while (XCheckTypedWindowEvent(d_, window_, SelectionNotify, &ev)) {
      if (ev.xselection.selection == XA_PRIMARY && ev.xselection.target == target)
        return ev.xselection.property != None;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return std::nullopt;
    pollfd connection{ConnectionNumber(d_), POLLIN, 0};
    poll(&connection, 1, int(left));
  }
}

}  // namespace tavrin::platform::x11
