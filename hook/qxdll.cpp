// libqxdll.so: passive key grabs, on a display connection of the library's own, served by a
// thread of the library's own. The library reports the keys it keeps to our windows as
// ClientMessages.
//
// While a target is registered every key of the keyboard is grabbed, synchronously: the server
// holds every later key event until the library has decided where this one goes, so keys are
// routed one at a time, in the order they went down, however the typist's keys overlap. A key
// the library keeps is reported when it goes down, and the keyboard let go of at once; its
// release then goes to the application, which ignores a release it never saw pressed. A key that
// is the application's is replayed: the server delivers it as if nobody had grabbed it.
//
// Those keys are grabbed on the focus window itself, and the grabs follow the focus. A grab on
// any other window that takes a key tells the focused window, through the input extension, that
// the focus went to the grab window for as long as the grab lasts (focus events of modes Grab and
// Ungrab), and GTK, which takes its focus from those events, draws its entry unfocused on every
// key. For a grab on the focus window the server sends the core FocusOut and FocusIn of a grab
// only. The hot keys stay on the root window, whose grabs come first.
#include "hook/qxdll.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "hook/typing_keycodes.h"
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
  bool lost = false;  // the display went away: the thread has ended, nothing is served
  // The target's last answer (KeysHandled).
  std::uint32_t handled = 0;
  bool readingPending = false;
  bool markerWanted = false;  // the answer was "nothing under way": a marker follows it
};

// A connection that broke under the hook, which Xlib cannot close.
Display* brokenDisplay = nullptr;

// Owned by the hook's thread while it runs, by the caller of KeyboardHook otherwise.
struct Hook {
  Display* display = nullptr;
  Window root = 0;
  Atom keyUp = 0;
  unsigned numLock = 0;
  std::uint32_t target = 0;
  std::uint32_t mainWindow = 0;
  std::vector<Grab> hotGrabs;
  // The keys the candidate window acts on: reported, never passed on.
  std::vector<Grab> candidateGrabs;
  // Every other key of the keyboard, grabbed while there is a target.
  std::vector<KeyCode> keyboardKeys;
  std::uint32_t reported = 0;  // serial of the last key reported to the target
  // What the program types reaches the server's input queue before its answer that nothing is
  // under way, but may wait there: a marker key the library types after the answer, and sees
  // arrive, says that all of it has reached the application. Only then may a key go straight
  // to the application. The marker is a keycode with no keysym that no one else uses.
  KeyCode marker = 0;
  std::uint64_t markersSent = 0;
  std::uint64_t markersSeen = 0;
  // The focus window the keyboard's grabs follow, and whether it belongs to this process.
  Window focus = 0;
  bool focusIsOurs = false;
  // Where the keyboard's keys and the marker are grabbed: the focus window, the root when the
  // focus follows the pointer or is on no window; 0 while there is no target.
  Window grabWindow = 0;
  // Grab requests the server refused (another client holds the key with some modifiers).
  std::set<unsigned long> refusedGrabs;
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
XIOErrorHandler programIOErrors = nullptr;

// Errors of our connection are expected (a window that is gone, a key another client holds);
// the program's own connections keep the handler they had. Installed once, never swapped, as
// two threads use Xlib.
int HookErrors(Display* d, XErrorEvent* e) {
  if (d == hook.display) {
    if (e->error_code == BadAccess && e->request_code == X_GrabKey) {
      hook.refusedGrabs.insert(e->serial);
    }
    return 0;
  }
  if (programErrors == nullptr) return 0;
  return programErrors(d, e);
}

// Xlib's own handler ends the program when a connection breaks; ours ends only the hook's thread
// (DisplayLost). The program's connections keep what they had.
int HookIOErrors(Display* d) {
  if (d == hook.display || programIOErrors == nullptr) return 0;
  return programIOErrors(d);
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

// Hot keys wait for their release on an asynchronous grab.
void GrabHot(bool grab) {
  for (const Grab& g : hook.hotGrabs) {
    for (unsigned lock : LockVariants()) {
      if (grab) {
        XGrabKey(hook.display, g.keycode, g.modifiers | lock, hook.root, False, GrabModeAsync,
                 GrabModeAsync);
      } else {
        XUngrabKey(hook.display, g.keycode, g.modifiers | lock, hook.root);
      }
    }
  }
  XSync(hook.display, False);  // a key another client holds stays theirs
}

// The keys a typist presses: every keycode with a keysym, but for the modifiers (they must reach
// every application as they are) and the spare keycodes the program types with.
std::vector<KeyCode> KeyboardKeys() {
  std::vector<KeyCode> keys;
  int minCode = 0, maxCode = 0, perCode = 0;
  XDisplayKeycodes(hook.display, &minCode, &maxCode);
  KeySym* map =
      XGetKeyboardMapping(hook.display, KeyCode(minCode), maxCode - minCode + 1, &perCode);
  if (!map) return keys;
  std::vector<unsigned> excluded = tavrin::hook::TypingKeycodes(hook.display);
  if (XModifierKeymap* modifiers = XGetModifierMapping(hook.display)) {
    const int count = 8 * modifiers->max_keypermod;
    excluded.insert(excluded.end(), modifiers->modifiermap, modifiers->modifiermap + count);
    XFreeModifiermap(modifiers);
  }
  for (int code = minCode; code <= maxCode; ++code) {
    const KeySym* syms = map + (code - minCode) * perCode;
    const bool hasKeysym = std::any_of(syms, syms + perCode, [](KeySym s) { return s != 0; });
    const bool modifier = std::any_of(syms, syms + perCode, [](KeySym s) {
      return IsModifierKey(s) || s == XK_Caps_Lock || s == XK_Shift_Lock;
    });
    if (hasKeysym && !modifier &&
        std::find(excluded.begin(), excluded.end(), code) == excluded.end()) {
      keys.push_back(KeyCode(code));
    }
  }
  XFree(map);
  return keys;
}

// Every key with any modifiers, in one request each, and the marker. Where another client holds a
// key with some modifiers on the same window the server refuses the whole request: that key is
// then grabbed combination by combination, and the other client keeps what it holds.
void GrabKeyboardKeys(Window window) {
  std::vector<std::pair<unsigned long, KeyCode>> requests;
  hook.refusedGrabs.clear();
  for (KeyCode code : hook.keyboardKeys) {
    requests.emplace_back(NextRequest(hook.display), code);
    XGrabKey(hook.display, code, AnyModifier, window, False, GrabModeAsync, GrabModeSync);
  }
  if (hook.marker != 0) {
    XGrabKey(hook.display, hook.marker, AnyModifier, window, False, GrabModeAsync, GrabModeAsync);
  }
  XSync(hook.display, False);
  for (const auto& [serial, code] : requests) {
    if (!hook.refusedGrabs.contains(serial)) continue;
    for (unsigned mods = 0; mods < 16; ++mods) {
      const unsigned modifiers = ((mods & 1) ? ShiftMask : 0) | ((mods & 2) ? ControlMask : 0) |
                                 ((mods & 4) ? Mod1Mask : 0) | ((mods & 8) ? Mod4Mask : 0);
      for (unsigned lock : LockVariants()) {
        XGrabKey(hook.display, code, modifiers | lock, window, False, GrabModeAsync, GrabModeSync);
      }
    }
  }
  XSync(hook.display, False);
}

// Letting go of a key of the root with any modifiers lets go of the hot keys on it too: they
// come back. A window that is gone has let go of everything already.
void UngrabKeyboardKeys(Window window) {
  for (KeyCode code : hook.keyboardKeys) XUngrabKey(hook.display, code, AnyModifier, window);
  if (hook.marker != 0) XUngrabKey(hook.display, hook.marker, AnyModifier, window);
  XSync(hook.display, False);
  if (window == hook.root) GrabHot(true);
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

std::vector<Grab> HotGrabs() {
  std::vector<Grab> grabs;
  for (const HotKey& h : kHotKeys) AddGrab(grabs, h.keysym, ControlMask | Mod1Mask);
  return grabs;
}

// The code of a hot key, 0 for any other key.
int HotCodeOf(XKeyEvent& key) {
  if ((key.state & kModifiers) != (ControlMask | Mod1Mask)) return 0;
  const KeySym sym = XLookupKeysym(&key, 0);
  for (const HotKey& h : kHotKeys) {
    if (h.keysym == sym) return h.code;
  }
  return 0;
}

bool IsCandidateKey(const XKeyEvent& key) {
  const Grab pressed{KeyCode(key.keycode), key.state & kModifiers};
  for (const Grab& g : hook.candidateGrabs) {
    if (g == pressed) return true;
  }
  return false;
}

void Report(std::uint32_t window, int code, int shift, KeySym keysym = 0,
            std::uint32_t serial = 0) {
  if (window == 0) return;
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = window;
  ev.xclient.message_type = hook.keyUp;
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = code;
  ev.xclient.data.l[1] = shift;
  ev.xclient.data.l[2] = long(keysym);
  ev.xclient.data.l[3] = long(serial);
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

// What the key types with the modifiers it went down with (Shift+slash is a question mark).
KeySym TypedKeysym(XKeyEvent& key) {
  KeySym sym = NoSymbol;
  char text[8];
  XLookupString(&key, text, sizeof text, &sym, nullptr);
  return sym;
}

bool OfThisProcess(Window w) {
  const Atom pidAtom = XInternAtom(hook.display, "_NET_WM_PID", False);
  while (w != 0 && w != hook.root && w != PointerRoot) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(hook.display, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success &&
        data && items == 1 && format == 32) {
      const auto pid = *reinterpret_cast<const unsigned long*>(data);
      XFree(data);
      return pid == static_cast<unsigned long>(getpid());
    }
    if (data) XFree(data);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(hook.display, w, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    w = parent;
  }
  return false;
}

bool ReadingUnderWay() {
  std::lock_guard lock(registration.mutex);
  return registration.readingPending || registration.handled != hook.reported ||
         registration.markerWanted || hook.markersSeen < hook.markersSent;
}

// The lowest keycode that carries nothing and is not one the program types with.
KeyCode FreeKeycode() {
  int minCode = 0, maxCode = 0, perCode = 0;
  XDisplayKeycodes(hook.display, &minCode, &maxCode);
  KeySym* map =
      XGetKeyboardMapping(hook.display, KeyCode(minCode), maxCode - minCode + 1, &perCode);
  if (!map) return 0;
  const std::vector<unsigned> typing = tavrin::hook::TypingKeycodes(hook.display);
  KeyCode found = 0;
  for (int code = minCode; code <= maxCode && found == 0; ++code) {
    const KeySym* syms = map + (code - minCode) * perCode;
    const bool empty = std::all_of(syms, syms + perCode, [](KeySym s) { return s == 0; });
    if (empty && std::find(typing.begin(), typing.end(), code) == typing.end()) found = code;
  }
  XFree(map);
  return found;
}

void SendMarkerIfWanted() {
  {
    std::lock_guard lock(registration.mutex);
    if (!registration.markerWanted) return;
    registration.markerWanted = false;
  }
  if (hook.marker == 0) return;
  XTestFakeKeyEvent(hook.display, hook.marker, True, CurrentTime);
  XTestFakeKeyEvent(hook.display, hook.marker, False, CurrentTime);
  XFlush(hook.display);
  ++hook.markersSent;
}

// The key is the application's: the server delivers it as if it had never been grabbed.
void PassOn() {
  XAllowEvents(hook.display, ReplayKeyboard, CurrentTime);
  XFlush(hook.display);
}

// The key is ours: the keyboard goes on, and the key's release goes to the application.
void Keep() {
  XUngrabKeyboard(hook.display, CurrentTime);
  XFlush(hook.display);
}

void ReportToTarget(XKeyEvent& key, int code) {
  Report(hook.target, code, ShiftState(key.state), TypedKeysym(key), ++hook.reported);
}

void ReportHot() {
  const int code = hook.pendingHot;
  hook.pendingHot = 0;
  hook.pendingKeycode = 0;
  Report(hook.mainWindow, code, 0);
}

void OnKeyPress(XKeyEvent& key) {
  if (hook.marker != 0 && key.keycode == hook.marker) {
    // One sent before the grabs followed the focus may still come round: it counts for nothing.
    if (hook.markersSeen < hook.markersSent) ++hook.markersSeen;
    return;
  }
  if (hook.waitingForAlt) return;
  if (const int hot = HotCodeOf(key); hot != 0) {
    hook.pendingHot = hot;
    hook.pendingKeycode = KeyCode(key.keycode);
    // Grabbed with every key, the hot key froze the keyboard: it goes on, and the key's release
    // still comes here.
    XAllowEvents(hook.display, AsyncKeyboard, CurrentTime);
    XFlush(hook.display);
    return;
  }
  // While a hot key is held the keyboard is ours until it is up.
  if (hook.pendingHot != 0) return;
  // The program's own windows (the lookup box, a dialog) take their keys themselves.
  if (hook.target == 0 || hook.focusIsOurs) return PassOn();
  const int code = IsCandidateKey(key) ? CandidateCode(key) : 0;
  if (code == 0 && !ReadingUnderWay()) return PassOn();
  Keep();
  ReportToTarget(key, code);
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

Window GrabWindowFor(Window focus) {
  return focus == None || focus == PointerRoot ? hook.root : focus;
}

// The keyboard's grabs go to the focus window; the window they leave no longer tells us of its
// focus. Markers on their way to the old window are not seen coming round any more.
void GrabAtFocus(Window focus) {
  const Window from = hook.grabWindow, to = GrabWindowFor(focus);
  hook.focus = focus;
  hook.focusIsOurs = OfThisProcess(focus);
  if (to == from) return;
  // The focus changes we follow, told before the grabs: a change from now on is not missed.
  if (to != hook.root) XSelectInput(hook.display, to, FocusChangeMask | StructureNotifyMask);
  GrabKeyboardKeys(to);
  if (from != 0) {
    UngrabKeyboardKeys(from);
    if (from != hook.root) XSelectInput(hook.display, from, NoEventMask);
  }
  hook.grabWindow = to;
  hook.markersSeen = hook.markersSent;
}

// A window we watch told of a focus change (or of its end): the grabs follow the focus. A key
// typed between the change and the new grabs reaches the new window as it is, as keys did before
// the input method came on. The focus is asked again after each move, since it may have moved on
// before the new window was watched.
void FollowFocus() {
  constexpr int kMovesAtMost = 4;
  for (int move = 0; move < kMovesAtMost && hook.grabWindow != 0; ++move) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(hook.display, &focus, &revert);
    if (focus == hook.focus) return;
    GrabAtFocus(focus);
  }
}

void SetTargetGrabs(bool on) {
  if (on && hook.keyboardKeys.empty()) {
    hook.candidateGrabs = CandidateGrabs();
    hook.keyboardKeys = KeyboardKeys();
    hook.marker = FreeKeycode();
    // The root tells when the focus leaves the pointer or no window for a window.
    XSelectInput(hook.display, hook.root, FocusChangeMask);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(hook.display, &focus, &revert);
    GrabAtFocus(focus);
    FollowFocus();
  } else if (!on && !hook.keyboardKeys.empty()) {
    XSelectInput(hook.display, hook.root, NoEventMask);
    if (hook.grabWindow != hook.root) XSelectInput(hook.display, hook.grabWindow, NoEventMask);
    UngrabKeyboardKeys(hook.grabWindow);
    hook.grabWindow = 0;
    hook.focus = 0;
    hook.focusIsOurs = false;
    hook.marker = 0;
    hook.markersSent = hook.markersSeen = 0;
    hook.keyboardKeys.clear();
    hook.candidateGrabs.clear();
  }
}

// A new keyboard layout moves keys to other keycodes: the grabs follow the keysyms. The spare
// keycodes the program maps for typing change nothing here.
void FollowKeyboardMapping() {
  const unsigned numLock = FindNumLockMask(hook.display);
  std::vector<Grab> hot = HotGrabs();
  const bool targeted = !hook.keyboardKeys.empty();
  std::vector<Grab> candidate = targeted ? CandidateGrabs() : std::vector<Grab>{};
  std::vector<KeyCode> keys = targeted ? KeyboardKeys() : std::vector<KeyCode>{};
  if (numLock == hook.numLock && hot == hook.hotGrabs && candidate == hook.candidateGrabs &&
      keys == hook.keyboardKeys) {
    return;
  }
  SetTargetGrabs(false);
  GrabHot(false);
  hook.numLock = numLock;
  hook.hotGrabs = std::move(hot);
  GrabHot(true);
  SetTargetGrabs(targeted);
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
    // A grab's own focus events (every key we take makes two) move no focus: not followed, so
    // that no key waits for a round trip to the server.
    const bool focusMoved = (ev.type == FocusIn || ev.type == FocusOut) &&
                            ev.xfocus.mode != NotifyGrab && ev.xfocus.mode != NotifyUngrab;
    if (focusMoved || ev.type == DestroyNotify || ev.type == UnmapNotify) FollowFocus();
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
    if (registration.target != hook.target) hook.reported = 0;  // a new target counts anew
    hook.target = registration.target;
    hook.mainWindow = registration.mainWindow;
    requested = registration.requested;
  }
  SetTargetGrabs(hook.target != 0);
  ProcessEvents();
  {
    std::lock_guard lock(registration.mutex);
    registration.done = requested;
  }
  registration.applied.notify_all();
  return true;
}

// The display went away (the X server ended): Xlib's default would end the whole program from
// this thread, in the middle of whatever the program's thread is doing. The thread ends instead;
// the program learns it from its own connection.
void DisplayLost(Display*, void*) {
  {
    std::lock_guard lock(registration.mutex);
    registration.lost = true;
  }
  registration.applied.notify_all();
}

bool Lost() {
  std::lock_guard lock(registration.mutex);
  return registration.lost;
}

void DrainWake() {
  char bytes[64];
  while (read(hook.wake[0], bytes, sizeof bytes) > 0) {
  }
}

void ServeUntilStopped() {
  while (!Lost() && ApplyRegistration()) {
    SendMarkerIfWanted();
    ProcessEvents();
    if (Lost()) return;
    pollfd fds[2] = {{ConnectionNumber(hook.display), POLLIN, 0}, {hook.wake[0], POLLIN, 0}};
    if (XPending(hook.display) == 0) poll(fds, 2, hook.waitingForAlt ? 50 : -1);
    DrainWake();
  }
}

// Nothing may leave the thread: an exception there would end the program.
void Serve() {
  try {
    ServeUntilStopped();
  } catch (...) {
    DisplayLost(hook.display, nullptr);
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
  programIOErrors = XSetIOErrorHandler(HookIOErrors);
  XSetIOErrorExitHandler(hook.display, DisplayLost, nullptr);
  hook.root = DefaultRootWindow(hook.display);
  hook.keyUp = XInternAtom(hook.display, tavrin::hook::kKeyUpAtom, False);
  hook.numLock = FindNumLockMask(hook.display);
  Bool supported = False;
  XkbSetDetectableAutoRepeat(hook.display, True, &supported);  // a held key repeats its press
  hook.hotGrabs = HotGrabs();
  GrabHot(true);
  {
    std::lock_guard lock(registration.mutex);
    registration.stopping = false;
    registration.lost = false;
  }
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
  // The program may end (exit) from any thread, this one too when it is ours.
  if (hook.thread.get_id() == std::this_thread::get_id()) {
    hook.thread.detach();
    return;
  }
  if (hook.thread.joinable()) hook.thread.join();
  // A display that went away holds nothing of ours any more, and Xlib cannot close a connection
  // that broke under it (it waits for a reply that never comes): it is left as it is.
  if (!Lost()) {
    if (hook.waitingForAlt) XUngrabKeyboard(hook.display, CurrentTime);
    SetTargetGrabs(false);
    GrabHot(false);
    XCloseDisplay(hook.display);
  } else {
    brokenDisplay = hook.display;  // kept, not lost: the program ends soon after
  }
  hook.hotGrabs.clear();
  hook.keyboardKeys.clear();
  hook.candidateGrabs.clear();
  hook.display = nullptr;
  // Window ids are the server's to reuse once their client is gone: a later hook asks afresh.
  hook.focus = 0;
  hook.focusIsOurs = false;
  // Give the program its handler back, unless someone has put another one in ours' place.
  if (XErrorHandler current = XSetErrorHandler(programErrors); current != HookErrors) {
    XSetErrorHandler(current);
  }
  if (XIOErrorHandler current = XSetIOErrorHandler(programIOErrors); current != HookIOErrors) {
    XSetIOErrorHandler(current);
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
  if (registration.target != target) {
    registration.handled = 0;
    registration.readingPending = false;
    registration.markerWanted = false;
  }
  registration.target = target;
  registration.mainWindow = mainWindow;
  const std::uint64_t request = ++registration.requested;
  if (!hook.thread.joinable() || registration.lost)
    return 1;  // the hook takes it over when it is installed
  Wake();
  registration.applied.wait_for(lock, std::chrono::seconds(2),
                                [&] { return registration.done >= request || registration.lost; });
  return 1;
}

QXDLL_EXPORT int KeysHandled(std::uint32_t serial, int readingPending) {
  {
    std::lock_guard lock(registration.mutex);
    registration.handled = serial;
    registration.readingPending = readingPending != 0;
    registration.markerWanted = readingPending == 0;
  }
  if (hook.thread.joinable()) Wake();
  return 1;
}

QXDLL_EXPORT long KeyboardHook(int code, unsigned long, long) {
  if (code == tavrin::hook::kHookAttach) return Attach();
  if (code == tavrin::hook::kHookDetach) Detach();
  return 0;
}

namespace {

// Unloading the library, or the program's exit, with the hook still installed leaves nothing
// grabbed and no thread running. Defined after the hook's state, so it goes first.
struct DetachAtUnload {
  ~DetachAtUnload() { Detach(); }
} detachAtUnload;

}  // namespace
