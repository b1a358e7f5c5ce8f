// End-to-end timing of what a key brings on screen. This program is the application being typed
// into; it watches another client's window with XDamage, so "shown" means that the X server has
// drawn the window's new content, not that a program asked for it. Run it on the display where
// the input method runs; scripts/ime-timing does.
//
//   screen_latency candidates --window TITLE [--area X,Y,W,H] [--im NAME] [--count N] READING...
//     From the last key of a reading to the candidate window drawn (within the area when given:
//     the candidate list, not the composition). Without --im the keys go to our input method,
//     switched on with Control+Alt+Space and off again at the end; with it this program is an
//     XIM client of the fcitx5 daemon and switches to that input method with fcitx5-remote.
//   screen_latency hotkey --window TITLE --key KEYSYM [--count N] TEXT...
//     This window owns PRIMARY, holding each TEXT in turn (so every page differs from the one
//     before), and Control+Alt+KEYSYM goes down: to the popup window drawn.
//   screen_latency primary [--count N] TEXT
//     The X floor of reading a selection: PRIMARY converted and its text read, owner and reader
//     both this program, nothing else.
//
// Each prints one line: name, what it timed, samples, losses, median, 95th percentile, maximum.
// With --samples FILE each sample is also appended to FILE, so that blocks of samples taken in
// turn with another program's can be summed up together.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bench/latency_probe.h"

namespace {

using Clock = std::chrono::steady_clock;

Display* d = nullptr;
Window window = 0;
XIC ic = nullptr;
int damageEvent = 0;
Atom primaryText = None;  // the property this program reads PRIMARY into
std::string offered;      // what PRIMARY holds while this program owns it

struct Options {
  std::string mode;
  std::string title;
  std::string im;
  std::string key;
  std::string samples;  // a file each sample is appended to, a line each
  std::optional<XRectangle> area;
  int count = 100;
  std::vector<std::string> words;
};

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Answers another client's (or this one's) request for PRIMARY's text, as an application
// holding a selection does.
void AnswerSelectionRequest(const XSelectionRequestEvent& request) {
  const Atom targets = XInternAtom(d, "TARGETS", False);
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  const Atom textTargets[] = {utf8, XA_STRING, XInternAtom(d, "TEXT", False),
                              XInternAtom(d, "text/plain;charset=utf-8", False)};
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  reply.property = request.property == None ? request.target : request.property;
  if (request.target == targets) {
    std::vector<Atom> list{targets};
    list.insert(list.end(), std::begin(textTargets), std::end(textTargets));
    XChangeProperty(d, request.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(list.data()), int(list.size()));
  } else if (std::find(std::begin(textTargets), std::end(textTargets), request.target) !=
             std::end(textTargets)) {
    XChangeProperty(d, request.requestor, reply.property,
                    request.target == XA_STRING ? XA_STRING : utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered.data()), int(offered.size()));
  } else {
    reply.property = None;
  }
  XSendEvent(d, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
  XFlush(d);
}

// The next event before the deadline, after the input method and the selection have had their
// part; false once the deadline has passed. Sleeps on the connection: a probe that spun would
// take a core from the programs it times.
bool NextEvent(Clock::time_point deadline, XEvent& ev) {
  for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
    if (XPending(d)) {
      XNextEvent(d, &ev);
      if (ic && XFilterEvent(&ev, None)) continue;
      if (ev.type == SelectionRequest) {
        AnswerSelectionRequest(ev.xselectionrequest);
        continue;
      }
      if (ev.type == KeyPress && ic) {  // what the input method commits is the application's
        char text[64];
        KeySym keysym;
        Status status;
        Xutf8LookupString(ic, &ev.xkey, text, sizeof text, &keysym, &status);
      }
      return true;
    }
    pollfd connection{ConnectionNumber(d), POLLIN, 0};
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    poll(&connection, 1, static_cast<int>(left.count()));
  }
  return false;
}

// Handles what comes for ms milliseconds.
void Settle(int ms) {
  const auto until = Clock::now() + std::chrono::milliseconds(ms);
  for (XEvent ev; NextEvent(until, ev);) {
  }
}

void Press(KeySym keysym, bool down) {
  XTestFakeKeyEvent(d, XKeysymToKeycode(d, keysym), down, CurrentTime);
}

void Tap(KeySym keysym) {
  Press(keysym, true);
  Press(keysym, false);
  XFlush(d);
}

KeySym KeysymOf(char key) { return XStringToKeysym(std::string(1, key).c_str()); }

// A top-level client window by its exact title, below the window manager's frames.
Window FindWindow(Window parent, const std::string& title, int depth = 0) {
  Window root, up, *children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(d, parent, &root, &up, &children, &n)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < n && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(d, children[i], &name) && name) {
      if (title == name) found = children[i];
      XFree(name);
    }
    if (!found && depth < 2) found = FindWindow(children[i], title, depth + 1);
  }
  if (children) XFree(children);
  return found;
}

bool Overlaps(const XRectangle& a, const XRectangle& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Waits for the watched window's first drawing (within the area, when given) after now; its
// time from start, or nothing after two seconds.
std::optional<double> WaitForDrawing(Clock::time_point start, Window watched,
                                     const std::optional<XRectangle>& area) {
  const auto deadline = Clock::now() + std::chrono::seconds(2);
  for (XEvent ev; NextEvent(deadline, ev);) {
    if (ev.type != damageEvent + XDamageNotify) continue;
    const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(ev);
    if (damage.drawable != watched || (area && !Overlaps(damage.area, *area))) continue;
    return MsSince(start);
  }
  return std::nullopt;
}

struct Timings {
  std::vector<double> ms;
  int lost = 0;
  void Add(std::optional<double> sample) {
    if (sample)
      ms.push_back(*sample);
    else
      ++lost;
  }
  void Print(const std::string& name, const std::string& what, const std::string& samples) {
    if (FILE* out = samples.empty() ? nullptr : std::fopen(samples.c_str(), "a")) {
      for (double sample : ms) std::fprintf(out, "%.3f\n", sample);
      std::fclose(out);
    }
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
      return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, std::size_t(q * ms.size()))];
    };
    std::printf("%s %s n=%zu lost=%d median=%.2f p95=%.2f max=%.2f\n", name.c_str(), what.c_str(),
                ms.size(), lost, at(0.5), at(0.95), ms.empty() ? 0.0 : ms.back());
  }
};

Window Watch(const std::string& title) {
  const Window watched = FindWindow(DefaultRootWindow(d), title);
  if (watched) XDamageCreate(d, watched, XDamageReportRawRectangles);
  return watched;
}

// Control+Alt+Space: our input method on, attached to this window, or off again.
void SwitchOurs() {
  tavrin::bench::PressHotKey(d, XK_space);
  Settle(800);
}

// The reading's keys but the last, a moment for their candidates, then the last key timed; the
// reading emptied again with Escape. Round 0 warms up and is not counted.
int TimeCandidates(const Options& o) {
  if (o.im.empty()) {
    SwitchOurs();
  } else {
    const std::string use = "fcitx5-remote -s " + o.im;
    if (std::system(use.c_str()) != 0) return 1;
    Settle(300);
  }
  Window watched = 0;
  Timings t;
  for (int round = 0; round <= o.count; ++round) {
    const std::string& reading = o.words[round % o.words.size()];
    for (std::size_t i = 0; i + 1 < reading.size(); ++i) {
      Tap(KeysymOf(reading[i]));
      Settle(5);
    }
    Settle(60);
    // fcitx5 makes its window on first use.
    if (!watched && !(watched = Watch(o.title))) {
      std::fprintf(stderr, "screen_latency: no window \"%s\"\n", o.title.c_str());
      return 1;
    }
    const auto start = Clock::now();
    Tap(KeysymOf(reading.back()));
    const std::optional<double> ms = WaitForDrawing(start, watched, o.area);
    Settle(40);
    Tap(XK_Escape);
    Settle(60);
    if (round > 0) t.Add(ms);
  }
  if (o.im.empty()) SwitchOurs();  // off again, for whatever is timed next
  t.Print("key_to_candidates_shown_ms", "im=" + (o.im.empty() ? std::string("tavrin") : o.im),
          o.samples);
  return t.lost == 0 ? 0 : 1;
}

void OwnPrimary(const std::string& text) {
  offered = text;
  XSetSelectionOwner(d, XA_PRIMARY, window, CurrentTime);
  XFlush(d);
}

// Control+Alt+key with each text selected in turn, to the popup drawn. Round 0 shows the popup
// and is not counted.
int TimeHotKey(const Options& o) {
  const KeySym key = XStringToKeysym(o.key.c_str());
  Window watched = 0;
  Timings t;
  for (int round = 0; round <= o.count; ++round) {
    OwnPrimary(o.words[round % o.words.size()]);
    Settle(50);
    const auto start = Clock::now();
    tavrin::bench::PressHotKey(d, key);
    if (!watched) {
      Settle(1000);
      if (!(watched = Watch(o.title))) {
        std::fprintf(stderr, "screen_latency: no window \"%s\"\n", o.title.c_str());
        return 1;
      }
      continue;
    }
    t.Add(WaitForDrawing(start, watched, std::nullopt));
    Settle(150);
  }
  t.Print("hotkey_to_popup_shown_ms", "key=" + o.key, o.samples);
  return t.lost == 0 ? 0 : 1;
}

// PRIMARY converted into a property of this window and read: what any reader of a selection
// pays at least.
std::optional<double> ReadPrimaryOnce() {
  XDeleteProperty(d, window, primaryText);
  const auto start = Clock::now();
  XConvertSelection(d, XA_PRIMARY, XInternAtom(d, "UTF8_STRING", False), primaryText, window,
                    CurrentTime);
  XFlush(d);
  const auto deadline = start + std::chrono::seconds(2);
  for (XEvent ev; NextEvent(deadline, ev);) {
    if (ev.type != SelectionNotify || ev.xselection.property == None) continue;
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    XGetWindowProperty(d, window, primaryText, 0, 1 << 16, True, AnyPropertyType, &type, &format,
                       &items, &after, &data);
    const bool read = data && items == offered.size();
    if (data) XFree(data);
    if (read) return MsSince(start);
    break;
  }
  return std::nullopt;
}

int TimePrimary(const Options& o) {
  OwnPrimary(o.words.front());
  Settle(50);
  Timings t;
  for (int round = 0; round <= o.count; ++round) {
    const std::optional<double> ms = ReadPrimaryOnce();
    if (round > 0) t.Add(ms);
    Settle(10);
  }
  t.Print("primary_read_ms", "owner=self", o.samples);
  return t.lost == 0 ? 0 : 1;
}

std::optional<Options> Parse(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  Options o;
  o.mode = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool more = i + 1 < argc;
    if (arg == "--window" && more) {
      o.title = argv[++i];
    } else if (arg == "--im" && more) {
      o.im = argv[++i];
    } else if (arg == "--samples" && more) {
      o.samples = argv[++i];
    } else if (arg == "--key" && more) {
      o.key = argv[++i];
    } else if (arg == "--count" && more) {
      o.count = std::atoi(argv[++i]);
    } else if (arg == "--area" && more) {
      XRectangle r{};
      int x, y, w, h;
      if (std::sscanf(argv[++i], "%d,%d,%d,%d", &x, &y, &w, &h) != 4) return std::nullopt;
      r.x = short(x), r.y = short(y), r.width = (unsigned short)w, r.height = (unsigned short)h;
      o.area = r;
    } else {
      o.words.push_back(arg);
    }
  }
  const bool words =
      !o.words.empty() &&
      std::none_of(o.words.begin(), o.words.end(), [](const std::string& w) { return w.empty(); });
  if (o.mode == "candidates" && words && !o.title.empty()) return o;
  if (o.mode == "hotkey" && words && !o.title.empty() && !o.key.empty()) return o;
  if (o.mode == "primary" && words) return o;
  return std::nullopt;
}

// An XIM client of whatever input method server XMODIFIERS names.
bool OpenInputContext() {
  std::setlocale(LC_ALL, "");
  if (!XSupportsLocale() || !XSetLocaleModifiers("")) return false;
  const XIM im = XOpenIM(d, nullptr, nullptr, nullptr);
  if (!im) return false;
  ic = XCreateIC(im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, window,
                 XNFocusWindow, window, nullptr);
  return ic != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = Parse(argc, argv);
  int damageError = 0;
  if (!options || !(d = XOpenDisplay(nullptr)) ||
      !XDamageQueryExtension(d, &damageEvent, &damageError)) {
    std::fprintf(stderr,
                 "usage: screen_latency candidates --window TITLE [--area X,Y,W,H] [--im NAME] "
                 "[--count N] [--samples FILE] READING...\n"
                 "       screen_latency hotkey --window TITLE --key KEYSYM [--count N] TEXT...\n"
                 "       screen_latency primary [--count N] TEXT\n"
                 "(on an X display with XDamage)\n");
    return 2;
  }
  window = tavrin::bench::CreateProbeWindow(d);
  primaryText = XInternAtom(d, "PROBE_PRIMARY", False);
  if (!options->im.empty() && !OpenInputContext()) {
    std::fprintf(stderr, "screen_latency: no input method server\n");
    return 1;
  }
  long imEvents = 0;
  if (ic) XGetICValues(ic, XNFilterEvents, &imEvents, nullptr);
  XSelectInput(d, window,
               KeyPressMask | KeyReleaseMask | FocusChangeMask | ExposureMask | PropertyChangeMask |
                   imEvents);
  XMapRaised(d, window);
  XSync(d, False);
  Settle(300);
  XSetInputFocus(d, window, RevertToParent, CurrentTime);
  if (ic) XSetICFocus(ic);
  Settle(300);

  if (options->mode == "candidates") return TimeCandidates(*options);
  if (options->mode == "hotkey") return TimeHotKey(*options);
  return TimePrimary(*options);
}
