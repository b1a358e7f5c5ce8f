// grab_check: exit status 1 when another client holds a grab on any key the hook library grabs
// (hot keys, or with "candidate" the candidate window's keys too), 0 when all are free. For the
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
  const Window root = DefaultRootWindow(d);
  int held = 0;
  for (auto [sym, mods] : keys) {
    taken = false;
    const KeyCode code = XKeysymToKeycode(d, sym);
    XGrabKey(d, code, mods, root, False, GrabModeAsync, GrabModeAsync);
    XSync(d, False);
    if (taken) {
      ++held;
      std::printf("held: %s with modifiers %u\n", XKeysymToString(sym), mods);
    } else {
      XUngrabKey(d, code, mods, root);
    }
  }
  XCloseDisplay(d);
  return held > 0 ? 1 : 0;
}
