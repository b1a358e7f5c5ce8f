// End-to-end timing of input methods of the fcitx5 daemon: this program is the application, an
// XIM client of the daemon running on its display. Round after round, each input method named in
// turn (switched with fcitx5-remote), it types the same keys through XTest and measures from the
// last key to the committed text arriving through XIM, so every input method meets the same
// conditions in the same run. scripts/fcitx5-timing runs it.
//
// With --samples FILE the first input method's times are also appended to FILE, a line each.
//
//   fcitx5_latency [--count N] [--samples FILE] --keys KEYS --last KEYSYM INPUT-METHOD...
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

Display* d = nullptr;
XIC ic = nullptr;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void Tap(KeySym keysym) {
  const KeyCode code = XKeysymToKeycode(d, keysym);
  XTestFakeKeyEvent(d, code, True, CurrentTime);
  XTestFakeKeyEvent(d, code, False, CurrentTime);
  XFlush(d);
}

// Handles the events until the deadline, every one through the input method first; the text of
// the first key press that carries some, or empty. Sleeps on the connection between events: a
// probe that spun would take a core from the daemon it times.
std::string NextText(Clock::time_point deadline) {
  for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
    if (!XPending(d)) {
      pollfd connection{ConnectionNumber(d), POLLIN, 0};
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
      poll(&connection, 1, static_cast<int>(left.count()));
      continue;
    }
    XEvent ev;
    XNextEvent(d, &ev);
    if (XFilterEvent(&ev, None) || ev.type != KeyPress) continue;
    char text[256];
    KeySym keysym;
    Status status;
    const int length = Xutf8LookupString(ic, &ev.xkey, text, sizeof text - 1, &keysym, &status);
    if ((status == XLookupChars || status == XLookupBoth) && length > 0) {
      return std::string(text, length);
    }
  }
  return {};
}

void Settle(int ms) {
  const auto until = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < until) NextText(until);
}

struct Timings {
  std::string inputMethod;
  std::vector<double> ms;
  int lost = 0;
  std::string last;  // the last text committed
};

void Print(Timings& t) {
  std::sort(t.ms.begin(), t.ms.end());
  const auto at = [&](double q) {
    return t.ms.empty() ? 0.0 : t.ms[std::min(t.ms.size() - 1, std::size_t(q * t.ms.size()))];
  };
  std::printf("im=%s keys=%zu lost=%d median=%.2f p95=%.2f max=%.2f text=\"%s\"\n",
              t.inputMethod.c_str(), t.ms.size(), t.lost, at(0.5), at(0.95),
              t.ms.empty() ? 0.0 : t.ms.back(), t.last.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  int count = 100;
  const char* samples = nullptr;
  std::string keys;
  KeySym last = NoSymbol;
  std::vector<Timings> timings;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--count") == 0 && i + 1 < argc)
      count = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--samples") == 0 && i + 1 < argc)
      samples = argv[++i];
    else if (std::strcmp(argv[i], "--keys") == 0 && i + 1 < argc)
      keys = argv[++i];
    else if (std::strcmp(argv[i], "--last") == 0 && i + 1 < argc)
      last = XStringToKeysym(argv[++i]);
    else
      timings.push_back({argv[i], {}, 0, {}});
  }
  std::setlocale(LC_ALL, "");
  if (keys.empty() || last == NoSymbol || timings.empty() || !XSupportsLocale() ||
      !XSetLocaleModifiers("") || !(d = XOpenDisplay(nullptr))) {
    std::fprintf(stderr,
                 "usage: fcitx5_latency [--count N] [--samples FILE] --keys KEYS --last KEYSYM "
                 "INPUT-METHOD... (on "
                 "an X display, in a UTF-8 locale, XMODIFIERS=@im=fcitx)\n");
    return 2;
  }
  const XIM im = XOpenIM(d, nullptr, nullptr, nullptr);
  if (!im) {
    std::fprintf(stderr, "fcitx5_latency: no input method server\n");
    return 1;
  }
  const Window window =
      XCreateSimpleWindow(d, DefaultRootWindow(d), 600, 500, 300, 60, 0, 0, 0xFFFFFF);
  XStoreName(d, window, "Latency probe");
  ic = XCreateIC(im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, window,
                 XNFocusWindow, window, nullptr);
  long imEvents = 0;
  XGetICValues(ic, XNFilterEvents, &imEvents, nullptr);
  XSelectInput(d, window, KeyPressMask | KeyReleaseMask | FocusChangeMask | imEvents);
  XMapRaised(d, window);
  XSync(d, False);
  Pause(300);
  XSetInputFocus(d, window, RevertToParent, CurrentTime);
  XSetICFocus(ic);
  Settle(500);

  // Round 0 warms up (the tables loaded, each input method's first switch) and is not counted.
  for (int round = 0; round <= count; ++round) {
    for (Timings& t : timings) {
      const std::string use = "fcitx5-remote -s " + t.inputMethod;
      if (std::system(use.c_str()) != 0) return 1;
      Settle(30);
      for (char key : keys) {
        Tap(XStringToKeysym(std::string(1, key).c_str()));
        Pause(5);
      }
      Settle(60);
      const auto start = Clock::now();
      Tap(last);
      const std::string text = NextText(start + std::chrono::seconds(2));
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      Settle(40);
      if (round == 0) continue;
      if (text.empty()) {
        ++t.lost;
        continue;
      }
      t.ms.push_back(ms);
      t.last = text;
    }
  }
  if (FILE* out = samples ? std::fopen(samples, "a") : nullptr) {
    for (double ms : timings.front().ms) std::fprintf(out, "%.3f\n", ms);
    std::fclose(out);
  }
  for (Timings& t : timings) Print(t);
  if (timings.size() > 1 && !timings[0].ms.empty() && !timings[1].ms.empty()) {
    std::printf("ratio %s/%s median=%.2f\n", timings[0].inputMethod.c_str(),
                timings[1].inputMethod.c_str(),
                timings[0].ms[timings[0].ms.size() / 2] / timings[1].ms[timings[1].ms.size() / 2]);
  }
  XDestroyIC(ic);
  XCloseIM(im);
  XCloseDisplay(d);
  return 0;
}
