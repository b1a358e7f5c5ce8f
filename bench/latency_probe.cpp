#include "bench/latency_probe.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

namespace tavrin::bench {

Window CreateProbeWindow(Display* d) {
  const Window window =
      XCreateSimpleWindow(d, DefaultRootWindow(d), 600, 500, 300, 60, 0, 0, 0xFFFFFF);
  XStoreName(d, window, "Latency probe");
  const long pid = getpid();
  XChangeProperty(d, window, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  return window;
}

void PressHotKey(Display* d, KeySym key) {
  const auto press = [d](KeySym keysym, bool down) {
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, keysym), down, CurrentTime);
  };
  press(XK_Control_L, true);
  press(XK_Alt_L, true);
  press(key, true);
  press(key, false);
  press(XK_Alt_L, false);
  press(XK_Control_L, false);
  XFlush(d);
}

}  // namespace tavrin::bench
