// libqxdll.so: passive key grabs on the root window, on a display connection of the library's
// own. Grabbed keys never reach the application; the library reports them to our windows as
// ClientMessages when they are released.
#include "hook/qxdll.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <array>
#include <vector>

#include "platform/keys.h"

#define QXDLL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using tavrin::platform::kAltMask;
using tavrin::platform::kControlMask;
using tavrin::platform::kShiftMask;

struct HotKey {
  KeySym keysym;
  int code;
};

// Control+Alt with these keys; the codes are what the main window acts on.
constexpr std::array kHotKeys{
    HotKey{XK_space, tavrin::platform::kHotImeOnOff},
    HotKey{XK_m, tavrin::platform::kHotImeMode},
    HotKey{XK_h, tavrin::platform::kHotTelexHan},
    HotKey{XK_n, tavrin::platform::kHotTelexNom},
    HotKey{XK_c, tavrin::platform::kHotLookup},
    HotKey{XK_k, tavrin::platform::kHotLookupCopy},
    HotKey{XK_r, tavrin::platform::kHotTransliterateCopy},
    HotKey{XK_p, tavrin::platform::kHotTransliterate},
};

struct Grab {
  KeyCode keycode;
  unsigned modifiers;
};

struct Hook {
  Display* display = nullptr;
  Window root = 0;
  Atom keyUp = 0;
  unsigned numLock = 0;
  std::uint32_t target = 0;
  std::uint32_t mainWindow = 0;
  std::vector<Grab> hotGrabs;
  std::vector<Grab> candidateGrabs;
  // A hot key is reported once its key and the Alt key are up, so that the keys the program
  // then simulates meet no Alt (Control+C must be a copy, not Control+Alt+C).
  int pendingHot = 0;
  KeyCode pendingKeycode = 0;
  bool waitingForAlt = false;
};

// The library serves the one program that loads it; this is its only state.
Hook hook;

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

unsigned FindNumLockMask(Display* d) {
  unsigned mask = 0;
  const KeyCode numLock = XKeysymToKeycode(d, XK_Num_Lock);
  XModifierKeymap* map = XGetModifierMapping(d);
  if (!map) return 0;
  for (int mod = 0; mod < 8; ++mod) {
    for (int k = 0; k < map->max_keypermod; ++k) {
      if (numLock != 0 && map->modifiermap[mod * map->max_keypermod + k] == numLock) {
        mask = 1u << mod;
      }
    }
  }
  XFreeModifiermap(map);
  return mask;
}

std::array<unsigned, 4> LockVariants() {
  return {0u, unsigned(LockMask), hook.numLock, unsigned(LockMask) | hook.numLock};
}

void GrabAll(const std::vector<Grab>& grabs, bool grab) {
  auto previous = XSetErrorHandler(IgnoreErrors);  // a key another client holds stays theirs
  for (const Grab& g : grabs) {
    for (unsigned lock : LockVariants()) {
      if (grab) {
        XGrabKey(hook.display, g.keycode, g.modifiers | lock, hook.root, False, GrabModeAsync,
                 GrabModeAsync);
      } else {
        XUngrabKey(hook.display, g.keycode, g.modifiers | lock, hook.root);
      }
    }
  }
  XSync(hook.display, False);
  XSetErrorHandler(previous);
}

void AddGrab(std::vector<Grab>& grabs, KeySym keysym, unsigned modifiers) {
  const KeyCode code = XKeysymToKeycode(hook.display, keysym);
  if (code != 0) grabs.push_back(Grab{code, modifiers});
}

// The keys the candidate window acts on; everything else stays the application's.
std::vector<Grab> CandidateGrabs() {
  std::vector<Grab> grabs;
  for (KeySym k = XK_a; k <= XK_z; ++k) {
    AddGrab(grabs, k, 0);
    AddGrab(grabs, k, ShiftMask);
  }
  for (KeySym k = XK_0; k <= XK_9; ++k) {
    AddGrab(grabs, k, 0);
    AddGrab(grabs, k, ControlMask);
  }
  for (KeySym k : {XK_BackSpace, XK_Escape, XK_Up, XK_Down, XK_space, XK_comma, XK_period}) {
    AddGrab(grabs, k, 0);
  }
  return grabs;
}

void Report(std::uint32_t window, int code, int shift) {
  if (window == 0) return;
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = window;
  ev.xclient.message_type = hook.keyUp;
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = code;
  ev.xclient.data.l[1] = shift;
  auto previous = XSetErrorHandler(IgnoreErrors);  // the window may be gone
  XSendEvent(hook.display, window, False, NoEventMask, &ev);
  XSync(hook.display, False);
  XSetErrorHandler(previous);
}

bool AltIsDown() {
  char keys[32];
  XQueryKeymap(hook.display, keys);
  for (KeySym k : {XK_Alt_L, XK_Alt_R, XK_Meta_L, XK_Meta_R}) {
    const KeyCode code = XKeysymToKeycode(hook.display, k);
    if (code != 0 && (keys[code / 8] & (1 << (code % 8)))) return true;
  }
  return false;
}

int ShiftState(unsigned state) {
  return ((state & ShiftMask) ? kShiftMask : 0) | ((state & ControlMask) ? kControlMask : 0) |
         ((state & Mod1Mask) ? kAltMask : 0);
}

void ReportHot() {
  const int code = hook.pendingHot;
  hook.pendingHot = 0;
  hook.pendingKeycode = 0;
  Report(hook.mainWindow, code, 0);
}

void OnKeyPress(XKeyEvent& key) {
  if (hook.waitingForAlt) return;
  const unsigned mods = key.state & (ShiftMask | ControlMask | Mod1Mask);
  if (mods != (ControlMask | Mod1Mask)) return;
  const KeySym sym = XLookupKeysym(&key, 0);
  for (const HotKey& h : kHotKeys) {
    if (h.keysym == sym) {
      hook.pendingHot = h.code;
      hook.pendingKeycode = KeyCode(key.keycode);
    }
  }
}

void OnKeyRelease(XKeyEvent& key) {
  if (hook.waitingForAlt) {
    if (!AltIsDown()) {
      hook.waitingForAlt = false;
      XUngrabKeyboard(hook.display, CurrentTime);
      ReportHot();
    }
    return;
  }
  if (hook.pendingHot != 0 && key.keycode == hook.pendingKeycode) {
    if (AltIsDown() && XGrabKeyboard(hook.display, hook.root, False, GrabModeAsync, GrabModeAsync,
                                     CurrentTime) == GrabSuccess) {
      hook.waitingForAlt = true;
      if (AltIsDown()) return;
      hook.waitingForAlt = false;  // released while we were grabbing
      XUngrabKeyboard(hook.display, CurrentTime);
    }
    ReportHot();
    return;
  }
  if (hook.target == 0) return;
  const KeySym sym = XLookupKeysym(&key, 0);
  int code = 0;
  if (sym >= XK_a && sym <= XK_z) {
    // A letter arrives as typed: capital with Shift or Caps Lock, small otherwise.
    const bool capital = ((key.state & ShiftMask) != 0) != ((key.state & LockMask) != 0);
    code = int(capital ? 'A' + (sym - XK_a) : 'a' + (sym - XK_a));
  } else if (auto vk = tavrin::platform::VirtualKeyOfKeysym(std::uint32_t(sym))) {
    code = *vk;
  }
  if (code != 0) Report(hook.target, code, ShiftState(key.state));
}

void ProcessEvents() {
  if (!hook.display) return;
  while (XPending(hook.display) > 0) {
    XEvent ev;
    XNextEvent(hook.display, &ev);
    if (ev.type == KeyPress) OnKeyPress(ev.xkey);
    if (ev.type == KeyRelease) OnKeyRelease(ev.xkey);
  }
}

void SetCandidateGrabs(bool on) {
  if (!hook.display) return;
  if (on && hook.candidateGrabs.empty()) {
    hook.candidateGrabs = CandidateGrabs();
    GrabAll(hook.candidateGrabs, true);
  } else if (!on && !hook.candidateGrabs.empty()) {
    GrabAll(hook.candidateGrabs, false);
    hook.candidateGrabs.clear();
  }
}

long Attach() {
  if (hook.display) return ConnectionNumber(hook.display);
  hook.display = XOpenDisplay(nullptr);
  if (!hook.display) return -1;
  hook.root = DefaultRootWindow(hook.display);
  hook.keyUp = XInternAtom(hook.display, tavrin::hook::kKeyUpAtom, False);
  hook.numLock = FindNumLockMask(hook.display);
  Bool supported = False;
  XkbSetDetectableAutoRepeat(hook.display, True, &supported);  // no releases while a key repeats
  for (const HotKey& h : kHotKeys) AddGrab(hook.hotGrabs, h.keysym, ControlMask | Mod1Mask);
  GrabAll(hook.hotGrabs, true);
  SetCandidateGrabs(hook.target != 0);
  ProcessEvents();
  return ConnectionNumber(hook.display);
}

void Detach() {
  if (!hook.display) return;
  if (hook.waitingForAlt) XUngrabKeyboard(hook.display, CurrentTime);
  SetCandidateGrabs(false);
  GrabAll(hook.hotGrabs, false);
  hook.hotGrabs.clear();
  XCloseDisplay(hook.display);
  hook.display = nullptr;
  hook.pendingHot = 0;
  hook.waitingForAlt = false;
}

}  // namespace

QXDLL_EXPORT int NhanDien(std::uint32_t target, std::uint32_t mainWindow) {
  hook.target = target;
  hook.mainWindow = mainWindow;
  SetCandidateGrabs(target != 0);
  ProcessEvents();  // grabbing read events into the queue: the descriptor will not show them
  return 1;
}

QXDLL_EXPORT long KeyboardHook(int code, unsigned long, long) {
  switch (code) {
    case tavrin::hook::kHookAttach:
      return Attach();
    case tavrin::hook::kHookDetach:
      Detach();
      return 0;
    default:
      ProcessEvents();
      return 0;
  }
}

// Unloading the library with the hook still installed leaves nothing grabbed.
__attribute__((destructor)) static void ReleaseGrabs() { Detach(); }
