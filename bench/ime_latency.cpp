// End-to-end timing of the input method: this program is the application being typed into. It
// takes the focus, switches the input method on with Control+Alt+Space, types readings and a
// digit through XTest, and measures from the digit to the chosen character arriving in its own
// window (mode "2K": a key event of the character; mode "98": the pasted text fetched from the
// clipboard after the Control+V). Then from a key the input method does not take (Tab) to its
// arrival, with nothing composed (it passes through the keyboard hook) and right after a reading
// (the syllable is typed first). Run it on the display where tavrin runs.
//
// With --floor the input method stays off: Tab alone, the X server's own echo of a key, the
// least any input method can cost.
//
// The digits' line also counts the focus events of grabs our window got through the input
// extension while the readings and digits were typed (GTK draws its entry unfocused on each).
//
// The input method is switched off again at the end. With --samples FILE the digits' times are
// also appended to FILE, a line each.
//
//   ime_latency [--98] [--count N] [--samples FILE] READING...
//   ime_latency --floor [--count N]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench/latency_probe.h"

namespace {

using Clock = std::chrono::steady_clock;

Display* d = nullptr;
Window window = 0;
int keymapChanges = 0;  // MappingNotify events seen: each one every X client pays for
// The input extension's focus events of grabs at our window: GTK draws its entry unfocused for
// each (the input method taking a key should make none).
int xiOpcode = -1;
int grabFocusEvents = 0;

void Count(XEvent& ev) {
  if (ev.type == MappingNotify && ev.xmapping.request == MappingKeyboard) ++keymapChanges;
  if (ev.type == GenericEvent && ev.xcookie.extension == xiOpcode &&
      XGetEventData(d, &ev.xcookie)) {
    const int mode = static_cast<const XIFocusOutEvent*>(ev.xcookie.data)->mode;
    if (mode == XINotifyGrab || mode == XINotifyUngrab) ++grabFocusEvents;
    XFreeEventData(d, &ev.xcookie);
  }
}

// Our focus as GTK learns it, from the input extension.
void WatchFocus() {
  int event = 0, error = 0;
  if (!XQueryExtension(d, "XInputExtension", &xiOpcode, &event, &error)) return;
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_FocusIn);
  XISetMask(bits, XI_FocusOut);
  XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
  XISelectEvents(d, window, &mask, 1);
}

void Press(KeySym keysym, bool down) {
  XTestFakeKeyEvent(d, XKeysymToKeycode(d, keysym), down, CurrentTime);
}

void Tap(KeySym keysym) {
  Press(keysym, true);
  Press(keysym, false);
  XFlush(d);
}

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void Drain() {
  while (XPending(d)) {
    XEvent ev;
    XNextEvent(d, &ev);
    Count(ev);
  }
}

// The next event before the deadline; false once it has passed. Sleeps on the connection: a
// probe that spun would take a core from the program it times.
bool NextEvent(Clock::time_point deadline, XEvent& ev) {
  for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
    if (XPending(d)) {
      XNextEvent(d, &ev);
      Count(ev);
      return true;
    }
    pollfd connection{ConnectionNumber(d), POLLIN, 0};
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    poll(&connection, 1, static_cast<int>(left.count()));
  }
  return false;
}

// A Control+V asks for the clipboard's text, as an editor would.
bool FetchPaste(const XEvent& ev) {
  if (ev.type != KeyPress || !(ev.xkey.state & ControlMask)) return false;
  XKeyEvent key = ev.xkey;
  if (XLookupKeysym(&key, 0) != XK_v) return false;
  XConvertSelection(d, XInternAtom(d, "CLIPBOARD", False), XInternAtom(d, "UTF8_STRING", False),
                    XInternAtom(d, "PROBE_PASTE", False), window, ev.xkey.time);
  XFlush(d);
  return true;
}

// Waits for the chosen character: a key press whose keysym is neither Shift nor space (2K), or
// the clipboard's text after a Control+V (98). Returns false on a time-out.
bool WaitForCharacter(bool paste) {
  const auto deadline = Clock::now() + std::chrono::seconds(2);
  for (XEvent ev; NextEvent(deadline, ev);) {
    if (paste) {
      if (ev.type == SelectionNotify) return ev.xselection.property != None;
      FetchPaste(ev);
    } else if (ev.type == KeyPress) {
      // The input method presses modifiers of its own around a character, which choose the
      // keysym of its key: looked up with the key's state, as an application does.
      KeySym keysym = NoSymbol;
      char text[16];
      XLookupString(&ev.xkey, text, sizeof text, &keysym, nullptr);
      if (!IsModifierKey(keysym) && keysym != XK_space) return true;
    }
  }
  return false;
}

// Waits for a key press of keysym, fetching what a Control+V pastes meanwhile; false on a
// time-out.
bool WaitForKey(KeySym keysym) {
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  for (XEvent ev; NextEvent(deadline, ev);) {
    if (FetchPaste(ev)) continue;
    if (ev.type == KeyPress && XLookupKeysym(&ev.xkey, 0) == keysym) return true;
  }
  return false;
}

struct Timings {
  std::vector<double> ms;
  int lost = 0;
  void Print(const char* name, const char* mode) {
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
      return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, std::size_t(q * ms.size()))];
    };
    std::printf("%s mode=%s keys=%zu lost=%d median=%.2f p95=%.2f max=%.2f\n", name, mode,
                ms.size(), lost, at(0.5), at(0.95), ms.empty() ? 0.0 : ms.back());
  }
};

// Control+Alt+Space: the input method on, attached to this window, or off again.
void SwitchInputMethod() {
  tavrin::bench::PressHotKey(d, XK_space);
  Pause(800);
  Drain();
}

// Tab typed count times, each after the reading before it (none when empty), timed from the key
// to its arrival.
Timings TimeTab(int count, const std::vector<std::string>& readings, bool afterReading,
                bool paste) {
  Timings t;
  for (int i = 0; i < count; ++i) {
    if (afterReading) {
      for (char key : readings[i % readings.size()])
        Tap(XStringToKeysym(std::string(1, key).c_str()));
      Pause(40);
    }
    Drain();
    const auto start = Clock::now();
    Tap(XK_Tab);
    if (WaitForKey(XK_Tab))
      t.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    else
      ++t.lost;
    Pause(paste ? 150 : 60);
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  bool paste = false;
  bool floor = false;
  int count = 100;
  const char* samples = nullptr;
  std::vector<std::string> readings;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--98") == 0)
      paste = true;
    else if (std::strcmp(argv[i], "--floor") == 0)
      floor = true;
    else if (std::strcmp(argv[i], "--count") == 0 && i + 1 < argc)
      count = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--samples") == 0 && i + 1 < argc)
      samples = argv[++i];
    else
      readings.emplace_back(argv[i]);
  }
  if ((readings.empty() && !floor) || !(d = XOpenDisplay(nullptr))) {
    std::fprintf(
        stderr,
        "usage: ime_latency [--98] [--count N] [--samples FILE] READING... | --floor [--count N] "
        "(on an "
        "X display)\n");
    return 2;
  }
  window = tavrin::bench::CreateProbeWindow(d);
  XSelectInput(d, window, KeyPressMask | ExposureMask);
  WatchFocus();
  XMapRaised(d, window);
  XSync(d, False);
  Pause(300);
  XSetInputFocus(d, window, RevertToParent, CurrentTime);
  XSync(d, False);
  if (floor) {
    Timings echo = TimeTab(count, readings, false, false);
    echo.Print("x_floor_ms", "off");
    return echo.lost == 0 ? 0 : 1;
  }

  SwitchInputMethod();  // on, attached to this window

  std::vector<double> times;
  int lost = 0;
  int keys = 0;
  Drain();
  grabFocusEvents = 0;
  for (int i = 0; i < count; ++i, ++keys) {
    for (char key : readings[i % readings.size()]) {
      Tap(XStringToKeysym(std::string(1, key).c_str()));
      ++keys;
    }
    Pause(40);  // the candidates come up
    Drain();
    const auto start = Clock::now();
    Tap(XK_1);
    if (WaitForCharacter(paste)) {
      times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    } else {
      ++lost;
    }
    Pause(paste ? 150 : 60);  // the space after it
    Drain();
  }
  if (times.empty()) {
    std::fprintf(stderr, "ime_latency: no character arrived\n");
    return 1;
  }
  if (FILE* out = samples ? std::fopen(samples, "a") : nullptr) {
    for (double ms : times) std::fprintf(out, "%.3f\n", ms);
    std::fclose(out);
  }
  std::sort(times.begin(), times.end());
  const auto at = [&](double q) {
    return times[std::min(times.size() - 1, std::size_t(q * times.size()))];
  };
  std::printf(
      "digit_to_character_ms mode=%s choices=%zu lost=%d median=%.2f p95=%.2f max=%.2f "
      "keymap_changes=%d typed=%d grab_focus_events=%d\n",
      paste ? "98" : "2K", times.size(), lost, at(0.5), at(0.95), times.back(), keymapChanges, keys,
      grabFocusEvents);
  Timings through = TimeTab(count, readings, false, paste);
  through.Print("key_through_ms", paste ? "98" : "2K");
  Timings afterReading = TimeTab(count, readings, true, paste);
  afterReading.Print("key_after_reading_ms", paste ? "98" : "2K");
  SwitchInputMethod();  // off, for whatever is timed next
  XCloseDisplay(d);
  return lost == 0 && through.lost == 0 && afterReading.lost == 0 ? 0 : 1;
}
