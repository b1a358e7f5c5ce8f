// grab_check: exit status 1 when another client holds a grab on any key the hook library grabs
// (hot keys, or with "candidate" the candidate window's keys too), on the root window or the
// focus window, 0 when all are free. For the
// end-to-end tests, which run it while the program runs and after it has ended.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

bool taken = false;
int CatchErrors(Display*, XErrorEvent* e) {
  if (e->error_code == BadAccess) taken = true;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "grab_check: no X display\n");
    return 2;
  }
  const bool candidate = argc > 1 && std::strcmp(argv[1], "candidate") == 0;
  std::vector<std::pair<KeySym, unsigned>> keys;
  for (KeySym k : {XK_space, XK_m, XK_h, XK_n, XK_c, XK_k, XK_r, XK_p}) {
    keys.push_back({k, ControlMask | Mod1Mask});
  }
  if (candidate) {
    for (KeySym k = XK_a; k <= XK_z; ++k) keys.push_back({k, 0});
    for (KeySym k = XK_0; k <= XK_9; ++k) keys.push_back({k, ControlMask});
    for (KeySym k : {XK_BackSpace, XK_Escape, XK_Up, XK_Down, XK_space, XK_comma, XK_period}) {
      keys.push_back({k, 0});
    }
  }
  XSetErrorHandler(CatchErrors);
  // The hot keys are the root's; the others are grabbed on the focus window.
  const Window root = DefaultRootWindow(d);
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(d, &focus, &revert);
  std::vector<Window> windows{root};
  if (focus != None && focus != PointerRoot && focus != root) windows.push_back(focus);
  int held = 0;
  for (Window window : windows) {
    for (auto [sym, mods] : keys) {
      taken = false;
      const KeyCode code = XKeysymToKeycode(d, sym);
      XGrabKey(d, code, mods, window, False, GrabModeAsync, GrabModeAsync);
      XSync(d, False);
      if (taken) {
        ++held;
        std::printf("held: %s with modifiers %u on window 0x%lx\n", XKeysymToString(sym), mods,
                    window);
      } else {
        XUngrabKey(d, code, mods, window);
      }
    }
  }
  XCloseDisplay(d);
  return held > 0 ? 1 : 0;
}
