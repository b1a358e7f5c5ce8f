// libqxdll.so: passive key grabs on the root window, on a display connection of the library's
// own, served by a thread of the library's own. Grabbed keys never reach the application; the
// library reports them to our windows as ClientMessages.
//
// A candidate key is reported when it goes down. Its grab is synchronous: the server holds every
// later key event until the library has let go of the keyboard, which it does at once, so each
// key that follows is routed afresh (to us when it is one of ours, to the application when not)
// however the typist's keys overlap. The key's own release then goes to the application, which
// ignores a release it never saw pressed.
#include "hook/qxdll.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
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

constexpr unsigned kModifiers = ShiftMask | ControlMask | Mod1Mask;

struct Grab {
  KeyCode keycode;
  unsigned modifiers;
  bool operator==(const Grab&) const = default;
};

// Where keys go, as NhanDien last said; the program's thread writes it, the hook's thread
// applies it and says when it has.
struct Registration {
  std::mutex mutex;
  std::condition_variable applied;
  std::uint32_t target = 0;
  std::uint32_t mainWindow = 0;
  std::uint64_t requested = 0;
  std::uint64_t done = 0;
  bool stopping = false;
};

// Owned by the hook's thread while it runs, by the caller of KeyboardHook otherwise.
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
  int wake[2] = {-1, -1};  // a byte here wakes the thread
  std::thread thread;
};

// The library serves the one program that loads it; this is its only state.
Registration registration;
Hook hook;
XErrorHandler programErrors = nullptr;

// Errors of our connection are expected (a window that is gone, a key another client holds);
// the program's own connections keep the handler they had. Installed once, never swapped, as
// two threads use Xlib.
int HookErrors(Display* d, XErrorEvent* e) {
  if (d == hook.display || programErrors == nullptr) return 0;
  return programErrors(d, e);
}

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

// Hot keys wait for their release on an asynchronous grab; candidate keys freeze the keyboard
// until the thread has let go of it.
void GrabAll(const std::vector<Grab>& grabs, bool grab, int keyboardMode) {
  for (const Grab& g : grabs) {
    for (unsigned lock : LockVariants()) {
      if (grab) {
        XGrabKey(hook.display, g.keycode, g.modifiers | lock, hook.root, False, GrabModeAsync,
                 keyboardMode);
      } else {
        XUngrabKey(hook.display, g.keycode, g.modifiers | lock, hook.root);
      }
    }
  }
  XSync(hook.display, False);  // a key another client holds stays theirs
}

void GrabHot(bool grab) { GrabAll(hook.hotGrabs, grab, GrabModeAsync); }
void GrabCandidate(bool grab) { GrabAll(hook.candidateGrabs, grab, GrabModeSync); }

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

std::vector<Grab> HotGrabs() {
  std::vector<Grab> grabs;
  for (const HotKey& h : kHotKeys) AddGrab(grabs, h.keysym, ControlMask | Mod1Mask);
  return grabs;
}

bool IsCandidateKey(const XKeyEvent& key) {
  const Grab pressed{KeyCode(key.keycode), key.state & kModifiers};
  for (const Grab& g : hook.candidateGrabs) {
    if (g == pressed) return true;
  }
  return false;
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
  XSendEvent(hook.display, window, False, NoEventMask, &ev);  // the window may be gone
  XFlush(hook.display);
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

// The code the candidate window acts on: a letter as typed, capital with Shift or Caps Lock.
int CandidateCode(XKeyEvent& key) {
  const KeySym sym = XLookupKeysym(&key, 0);
  if (sym >= XK_a && sym <= XK_z) {
    const bool capital = ((key.state & ShiftMask) != 0) != ((key.state & LockMask) != 0);
    return int(capital ? 'A' + (sym - XK_a) : 'a' + (sym - XK_a));
  }
  return tavrin::platform::VirtualKeyOfKeysym(std::uint32_t(sym)).value_or(0);
}

void ReportHot() {
  const int code = hook.pendingHot;
  hook.pendingHot = 0;
  hook.pendingKeycode = 0;
  Report(hook.mainWindow, code, 0);
}

void OnKeyPress(XKeyEvent& key) {
  if (hook.waitingForAlt) return;
  if ((key.state & kModifiers) == (ControlMask | Mod1Mask)) {
    const KeySym sym = XLookupKeysym(&key, 0);
    for (const HotKey& h : kHotKeys) {
      if (h.keysym == sym) {
        hook.pendingHot = h.code;
        hook.pendingKeycode = KeyCode(key.keycode);
      }
    }
    return;
  }
  // Outside a hot key only a candidate key's grab brings a key here, and it has frozen the
  // keyboard: let go at once, so the next key goes where it belongs. Also when the grabs have
  // just been dropped, or the keyboard would stay frozen.
  if (hook.pendingHot != 0) return;
  XUngrabKeyboard(hook.display, CurrentTime);
  XFlush(hook.display);
  if (!IsCandidateKey(key)) return;
  if (const int code = CandidateCode(key); code != 0) {
    Report(hook.target, code, ShiftState(key.state));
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
  if (hook.pendingHot == 0 || key.keycode != hook.pendingKeycode) return;
  if (AltIsDown() && XGrabKeyboard(hook.display, hook.root, False, GrabModeAsync, GrabModeAsync,
                                   CurrentTime) == GrabSuccess) {
    hook.waitingForAlt = true;
    if (AltIsDown()) return;
    hook.waitingForAlt = false;  // released while we were grabbing
    XUngrabKeyboard(hook.display, CurrentTime);
  }
  ReportHot();
}

void SetCandidateGrabs(bool on) {
  if (on && hook.candidateGrabs.empty()) {
    hook.candidateGrabs = CandidateGrabs();
    GrabCandidate(true);
  } else if (!on && !hook.candidateGrabs.empty()) {
    GrabCandidate(false);
    hook.candidateGrabs.clear();
  }
}

// A new keyboard layout moves keys to other keycodes: the grabs follow the keysyms. (The spare
// keycodes the program maps for typing change nothing here.)
void FollowKeyboardMapping() {
  const unsigned numLock = FindNumLockMask(hook.display);
  std::vector<Grab> hot = HotGrabs();
  std::vector<Grab> candidate = hook.candidateGrabs.empty() ? std::vector<Grab>{}
                                                            : CandidateGrabs();
  if (numLock == hook.numLock && hot == hook.hotGrabs && candidate == hook.candidateGrabs) return;
  GrabHot(false);
  GrabCandidate(false);
  hook.numLock = numLock;
  hook.hotGrabs = std::move(hot);
  hook.candidateGrabs = std::move(candidate);
  GrabHot(true);
  GrabCandidate(true);
}

void ProcessEvents() {
  while (XPending(hook.display) > 0) {
    XEvent ev;
    XNextEvent(hook.display, &ev);
    if (ev.type == KeyPress) OnKeyPress(ev.xkey);
    if (ev.type == KeyRelease) OnKeyRelease(ev.xkey);
    if (ev.type == MappingNotify && ev.xmapping.request != MappingPointer) {
      XRefreshKeyboardMapping(&ev.xmapping);
      FollowKeyboardMapping();
    }
  }
  // Never keep the keyboard once Alt is up, whatever was missed.
  if (hook.waitingForAlt && !AltIsDown()) {
    hook.waitingForAlt = false;
    XUngrabKeyboard(hook.display, CurrentTime);
    ReportHot();
  }
}

// Takes over what NhanDien said; false once the hook is being removed.
bool ApplyRegistration() {
  std::uint64_t requested = 0;
  {
    std::lock_guard lock(registration.mutex);
    if (registration.stopping) return false;
    hook.target = registration.target;
    hook.mainWindow = registration.mainWindow;
    requested = registration.requested;
  }
  SetCandidateGrabs(hook.target != 0);
  ProcessEvents();
  {
    std::lock_guard lock(registration.mutex);
    registration.done = requested;
  }
  registration.applied.notify_all();
  return true;
}

void DrainWake() {
  char bytes[64];
  while (read(hook.wake[0], bytes, sizeof bytes) > 0) {
  }
}

void Serve() {
  while (ApplyRegistration()) {
    ProcessEvents();
    pollfd fds[2] = {{ConnectionNumber(hook.display), POLLIN, 0}, {hook.wake[0], POLLIN, 0}};
    if (XPending(hook.display) == 0) poll(fds, 2, hook.waitingForAlt ? 50 : -1);
    DrainWake();
  }
}

void Wake() {
  const char byte = 1;
  [[maybe_unused]] const auto written = write(hook.wake[1], &byte, 1);
}

long Attach() {
  if (hook.display) return ConnectionNumber(hook.display);
  hook.display = XOpenDisplay(nullptr);
  if (!hook.display) return -1;
  if (pipe2(hook.wake, O_NONBLOCK | O_CLOEXEC) != 0) {
    XCloseDisplay(hook.display);
    hook.display = nullptr;
    return -1;
  }
  programErrors = XSetErrorHandler(HookErrors);
  hook.root = DefaultRootWindow(hook.display);
  hook.keyUp = XInternAtom(hook.display, tavrin::hook::kKeyUpAtom, False);
  hook.numLock = FindNumLockMask(hook.display);
  Bool supported = False;
  XkbSetDetectableAutoRepeat(hook.display, True, &supported);  // a held key repeats its press
  hook.hotGrabs = HotGrabs();
  GrabHot(true);
  registration.stopping = false;
  hook.thread = std::thread(Serve);
  return ConnectionNumber(hook.display);
}

void Detach() {
  if (!hook.display) return;
  {
    std::lock_guard lock(registration.mutex);
    registration.stopping = true;
  }
  Wake();
  hook.thread.join();
  if (hook.waitingForAlt) XUngrabKeyboard(hook.display, CurrentTime);
  SetCandidateGrabs(false);
  GrabHot(false);
  hook.hotGrabs.clear();
  XCloseDisplay(hook.display);
  hook.display = nullptr;
  // Give the program its handler back, unless someone has put another one in ours' place.
  if (XErrorHandler current = XSetErrorHandler(programErrors); current != HookErrors) {
    XSetErrorHandler(current);
  }
  for (int& fd : hook.wake) {
    close(fd);
    fd = -1;
  }
  hook.pendingHot = 0;
  hook.waitingForAlt = false;
}

}  // namespace

QXDLL_EXPORT int NhanDien(std::uint32_t target, std::uint32_t mainWindow) {
  std::unique_lock lock(registration.mutex);
  registration.target = target;
  registration.mainWindow = mainWindow;
  const std::uint64_t request = ++registration.requested;
  if (!hook.thread.joinable()) return 1;  // the hook takes it over when it is installed
  Wake();
  registration.applied.wait_for(lock, std::chrono::seconds(2),
                                [&] { return registration.done >= request; });
  return 1;
}

QXDLL_EXPORT long KeyboardHook(int code, unsigned long, long) {
  if (code == tavrin::hook::kHookAttach) return Attach();
  if (code == tavrin::hook::kHookDetach) Detach();
  return 0;
}

// Unloading the library with the hook still installed leaves nothing grabbed.
__attribute__((destructor)) static void ReleaseGrabs() { Detach(); }
