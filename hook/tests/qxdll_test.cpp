// The hook library on a real X display (run under xvfb-run): what it grabs, what it reports.
#include <gtest/gtest.h>  // before the X headers and their macros

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "hook/qxdll.h"

namespace {

struct Report {
  Window window;
  long code;
  long shift;
  bool operator==(const Report&) const = default;
};

void PrintTo(const Report& r, std::ostream* os) {
  *os << "{" << r.window << ", " << r.code << ", " << r.shift << "}";
}

// A report with what the key typed and its number.
struct FullReport {
  Window window;
  long code;
  long shift;
  long keysym;
  long serial;
  bool operator==(const FullReport&) const = default;
};

void PrintTo(const FullReport& r, std::ostream* os) {
  *os << "{" << r.window << ", " << r.code << ", " << r.shift << ", 0x" << std::hex << r.keysym
      << std::dec << ", " << r.serial << "}";
}

bool badAccess = false;
int CatchErrors(Display*, XErrorEvent* e) {
  if (e->error_code == BadAccess) badAccess = true;
  return 0;
}

class Hook : public ::testing::Test {
 protected:
  void SetUp() override {
    d = XOpenDisplay(nullptr);
    if (!d) GTEST_SKIP() << "no X display";
    root = DefaultRootWindow(d);
    mainWindow = XCreateSimpleWindow(d, root, 0, 0, 10, 10, 0, 0, 0);
    target = XCreateSimpleWindow(d, root, 0, 0, 10, 10, 0, 0, 0);
    XFlush(d);
    library = dlopen(QXDLL_PATH, RTLD_NOW);
    ASSERT_TRUE(library) << dlerror();
    nhanDien = reinterpret_cast<tavrin::hook::NhanDienProc>(dlsym(library, "NhanDien"));
    keyboardHook = reinterpret_cast<tavrin::hook::KeyboardHookProc>(dlsym(library, "KeyboardHook"));
    keysHandled = reinterpret_cast<tavrin::hook::KeysHandledProc>(dlsym(library, "KeysHandled"));
    ASSERT_TRUE(nhanDien && keyboardHook && keysHandled);
    nhanDien(0, std::uint32_t(mainWindow));
    ASSERT_GE(keyboardHook(tavrin::hook::kHookAttach, 0, 0), 0);
  }

  void TearDown() override {
    if (!d) return;
    if (keyboardHook) keyboardHook(tavrin::hook::kHookDetach, 0, 0);
    if (library) dlclose(library);
    XCloseDisplay(d);
  }

  // Presses the modifiers, then the key, and releases them in the opposite order.
  void Type(KeySym key, std::vector<KeySym> modifiers = {}) {
    for (KeySym m : modifiers) XTestFakeKeyEvent(d, XKeysymToKeycode(d, m), True, 0);
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, key), True, 0);
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, key), False, 0);
    for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) {
      XTestFakeKeyEvent(d, XKeysymToKeycode(d, *m), False, 0);
    }
    XSync(d, False);
  }

  // What reached our windows within a short while: the reports, and the keys that went down in
  // the application's window.
  std::vector<FullReport> FullReports() {
    std::vector<FullReport> out;
    pressed.clear();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < end) {
      while (XPending(d)) {
        XEvent ev;
        XNextEvent(d, &ev);
        if (ev.type == ClientMessage) {
          const long* l = ev.xclient.data.l;
          out.push_back({ev.xclient.window, l[0], l[1], l[2], l[3]});
        }
        if (ev.type == GenericEvent && ev.xcookie.extension == xiOpcode &&
            XGetEventData(d, &ev.xcookie)) {
          focusChanges.push_back(static_cast<XIFocusOutEvent*>(ev.xcookie.data)->mode);
          XFreeEventData(d, &ev.xcookie);
        }
        const KeySym sym = ev.type == KeyPress ? XLookupKeysym(&ev.xkey, 0) : NoSymbol;
        if (sym != NoSymbol && !IsModifierKey(sym)) pressed.push_back(sym);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return out;
  }

  std::vector<Report> Reports() {
    std::vector<Report> out;
    for (const FullReport& r : FullReports()) out.push_back({r.window, r.code, r.shift});
    return out;
  }

  // A window of another application, mapped and focused; its key presses land in pressed.
  Window FocusedApplication(bool ofThisProcess = false) {
    const Window w = XCreateSimpleWindow(d, root, 0, 0, 50, 50, 0, 0, 0);
    if (ofThisProcess) {
      const unsigned long pid = getpid();
      XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&pid), 1);
    }
    XSelectInput(d, w, KeyPressMask | StructureNotifyMask);
    // Its focus as GTK learns it: from the input extension's events.
    int event = 0, error = 0;
    if (XQueryExtension(d, "XInputExtension", &xiOpcode, &event, &error)) {
      unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
      XISetMask(bits, XI_FocusIn);
      XISetMask(bits, XI_FocusOut);
      XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
      XISelectEvents(d, w, &mask, 1);
    }
    XMapWindow(d, w);
    for (XEvent ev; XWindowEvent(d, w, StructureNotifyMask, &ev), ev.type != MapNotify;) {
    }
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XSync(d, False);
    FullReports();  // its own focus change, and the hook following it
    focusChanges.clear();
    return w;
  }

  // Whether another client holds a grab on the key with these modifiers on the window (the root
  // when 0).
  bool Grabbed(KeySym key, unsigned modifiers, Window window = 0) {
    if (window == 0) window = root;
    badAccess = false;
    auto previous = XSetErrorHandler(CatchErrors);
    const KeyCode code = XKeysymToKeycode(d, key);
    XGrabKey(d, code, modifiers, window, False, GrabModeAsync, GrabModeAsync);
    XSync(d, False);
    const bool taken = badAccess;
    if (!taken) XUngrabKey(d, code, modifiers, window);
    XSync(d, False);
    XSetErrorHandler(previous);
    return taken;
  }

  Display* d = nullptr;
  Window root = 0, mainWindow = 0, target = 0;
  void* library = nullptr;
  tavrin::hook::NhanDienProc nhanDien = nullptr;
  tavrin::hook::KeysHandledProc keysHandled = nullptr;
  tavrin::hook::KeyboardHookProc keyboardHook = nullptr;
  std::vector<KeySym> pressed;
  int xiOpcode = -1;
  std::vector<int> focusChanges;  // the modes of the input extension's focus events we got
};

TEST_F(Hook, HotKeysReachTheMainWindowAsTheirCodes) {
  const std::pair<KeySym, long> hot[] = {{XK_space, 296}, {XK_m, 294}, {XK_h, 295}, {XK_n, 297},
                                         {XK_c, 338},     {XK_k, 382}, {XK_r, 381}, {XK_p, 344}};
  for (auto [key, code] : hot) {
    Type(key, {XK_Control_L, XK_Alt_L});
    EXPECT_EQ(Reports(), (std::vector<Report>{{mainWindow, code, 0}})) << code;
  }
  // With Num Lock on the hot key still works.
  XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Num_Lock), True, 0);
  XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Num_Lock), False, 0);
  Type(XK_m, {XK_Control_L, XK_Alt_L});
  EXPECT_EQ(Reports(), (std::vector<Report>{{mainWindow, 294, 0}}));
  Type(XK_Num_Lock);
}

TEST_F(Hook, AHotKeyIsReportedOnceAltIsUpSoThatSimulatedKeysMeetNoAlt) {
  const KeyCode control = XKeysymToKeycode(d, XK_Control_L), alt = XKeysymToKeycode(d, XK_Alt_L),
                c = XKeysymToKeycode(d, XK_c);
  XTestFakeKeyEvent(d, control, True, 0);
  XTestFakeKeyEvent(d, alt, True, 0);
  XTestFakeKeyEvent(d, c, True, 0);
  XTestFakeKeyEvent(d, c, False, 0);
  XSync(d, False);
  EXPECT_TRUE(Reports().empty());  // the user still holds Control+Alt
  XTestFakeKeyEvent(d, alt, False, 0);
  XSync(d, False);
  EXPECT_EQ(Reports(), (std::vector<Report>{{mainWindow, 338, 0}}));
  // Control is still held: the C the program now presses is a copy, and no hot key again.
  Type(XK_c);
  EXPECT_TRUE(Reports().empty());
  XTestFakeKeyEvent(d, control, False, 0);
  XSync(d, False);
}

TEST_F(Hook, TheGrabsFollowAKeyToItsNewKeycode) {
  int minCode = 0, maxCode = 0, perCode = 0;
  XDisplayKeycodes(d, &minCode, &maxCode);
  KeyCode spare = 0;
  KeySym* map = XGetKeyboardMapping(d, KeyCode(minCode), maxCode - minCode + 1, &perCode);
  for (int code = maxCode; code >= minCode && spare == 0; --code) {
    const KeySym* syms = map + (code - minCode) * perCode;
    if (std::all_of(syms, syms + perCode, [](KeySym s) { return s == NoSymbol; })) {
      spare = KeyCode(code);
    }
  }
  XFree(map);
  ASSERT_NE(spare, 0);
  const KeyCode oldM = XKeysymToKeycode(d, XK_m);
  KeySym m = XK_m, none = NoSymbol, f20 = XK_F20;
  XChangeKeyboardMapping(d, spare, 1, &m, 1);
  XChangeKeyboardMapping(d, oldM, 1, &f20, 1);
  XSync(d, False);
  Reports();  // the library sees the new mapping

  const KeyCode control = XKeysymToKeycode(d, XK_Control_L), alt = XKeysymToKeycode(d, XK_Alt_L);
  for (KeyCode k : {control, alt, spare}) XTestFakeKeyEvent(d, k, True, 0);
  for (KeyCode k : {spare, alt, control}) XTestFakeKeyEvent(d, k, False, 0);
  XSync(d, False);
  EXPECT_EQ(Reports(), (std::vector<Report>{{mainWindow, 294, 0}}));

  XChangeKeyboardMapping(d, oldM, 1, &m, 1);
  XChangeKeyboardMapping(d, spare, 1, &none, 1);
  XSync(d, False);
  Reports();
}

TEST_F(Hook, WithoutATargetOnlyTheHotKeysAreGrabbed) {
  EXPECT_TRUE(Grabbed(XK_m, ControlMask | Mod1Mask));
  EXPECT_FALSE(Grabbed(XK_a, 0));
  EXPECT_FALSE(Grabbed(XK_space, 0));
  Type(XK_a);
  EXPECT_TRUE(Reports().empty());
}

TEST_F(Hook, ARegisteredTargetGetsTheCandidateKeysTheApplicationTheRest) {
  const Window application = FocusedApplication();
  nhanDien(std::uint32_t(target), std::uint32_t(mainWindow));
  const auto handledSoFar = [&] { keysHandled(5, 0); };
  Type(XK_a);
  Type(XK_a, {XK_Shift_L});
  Type(XK_1, {XK_Control_L});
  Type(XK_BackSpace);
  Type(XK_comma);
  EXPECT_EQ(FullReports(), (std::vector<FullReport>{{target, 'a', 0, XK_a, 1},
                                                    {target, 'A', 1, XK_A, 2},
                                                    {target, '1', 2, XK_1, 3},
                                                    {target, 8, 0, XK_BackSpace, 4},
                                                    {target, 188, 0, XK_comma, 5}}));
  EXPECT_TRUE(pressed.empty());
  handledSoFar();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // With nothing under way the application's own keys reach it as they are: its shortcuts,
  // shifted digits and punctuation, Shift+Space, the arrows.
  Type(XK_v, {XK_Control_L});
  Type(XK_1, {XK_Shift_L});
  Type(XK_space, {XK_Shift_L});
  Type(XK_Left);
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(pressed, (std::vector<KeySym>{XK_v, XK_1, XK_space, XK_Left}));
  // Every key but the modifiers passes through the library, so none can overtake a reading.
  EXPECT_TRUE(Grabbed(XK_Left, 0, application));
  EXPECT_TRUE(Grabbed(XK_Return, ShiftMask, application));
  EXPECT_FALSE(Grabbed(XK_Shift_L, 0, application));
  // A hot key still reaches the main window.
  Type(XK_m, {XK_Control_L, XK_Alt_L});
  EXPECT_EQ(Reports(), (std::vector<Report>{{mainWindow, 294, 0}}));

  nhanDien(0, std::uint32_t(mainWindow));
  EXPECT_FALSE(Grabbed(XK_a, 0, application));
  EXPECT_FALSE(Grabbed(XK_Left, 0, application));
  EXPECT_TRUE(Grabbed(XK_m, ControlMask | Mod1Mask));
}

// The keys are taken on the focus window itself: taking one tells the application nothing of its
// focus through the input extension (GTK draws its entry unfocused on a focus-out of a grab, for
// each key). The X server still sends the core FocusOut and FocusIn of a grab (modes NotifyGrab
// and NotifyUngrab), even for a grab on the focus window, which applications that take their
// focus from the core events get.
TEST_F(Hook, TakingKeysChangesNoOnesFocus) {
  FocusedApplication();
  nhanDien(std::uint32_t(target), std::uint32_t(mainWindow));
  Type(XK_v);
  Type(XK_i, {XK_Shift_L});
  EXPECT_EQ(Reports().size(), 2u);
  keysHandled(2, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // its marker comes round
  Type(XK_Tab);
  Reports();
  EXPECT_EQ(pressed, (std::vector<KeySym>{XK_Tab}));
  EXPECT_TRUE(focusChanges.empty())
      << focusChanges.size() << " focus events, the first of mode " << focusChanges.front();
}

TEST_F(Hook, TheKeysFollowTheFocusToAnotherWindow) {
  const Window first = FocusedApplication();
  nhanDien(std::uint32_t(target), std::uint32_t(mainWindow));
  Type(XK_a);
  EXPECT_EQ(Reports(), (std::vector<Report>{{target, 'a', 0}}));
  const Window second = FocusedApplication();
  Type(XK_b);
  EXPECT_EQ(Reports(), (std::vector<Report>{{target, 'b', 0}}));
  EXPECT_FALSE(Grabbed(XK_b, 0, first));
  EXPECT_TRUE(Grabbed(XK_b, 0, second));
  // Gone: the focus goes back to the root, and the keys with it.
  XDestroyWindow(d, second);
  XSync(d, False);
  Reports();
  Type(XK_c);
  EXPECT_EQ(Reports(), (std::vector<Report>{{target, 'c', 0}}));
}

// "banj?" typed fast: the question mark must not reach the application before the syllable it
// follows, which the program types once it has acted on the keys before it.
TEST_F(Hook, WhileAReadingIsUnderWayEveryKeyGoesToTheTargetInOrder) {
  FocusedApplication();
  nhanDien(std::uint32_t(target), std::uint32_t(mainWindow));
  Type(XK_b);
  Type(XK_slash, {XK_Shift_L});  // before the target has acted on the b
  Type(XK_Return);
  EXPECT_EQ(FullReports(), (std::vector<FullReport>{{target, 'b', 0, XK_b, 1},
                                                    {target, 0, 1, XK_question, 2},
                                                    {target, 0, 0, XK_Return, 3}}));
  EXPECT_TRUE(pressed.empty());

  keysHandled(3, 1);  // a reading is composed (or a paste on its way)
  Type(XK_Tab);
  EXPECT_EQ(FullReports(), (std::vector<FullReport>{{target, 0, 0, XK_Tab, 4}}));
  keysHandled(4, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // its marker comes round
  Type(XK_Tab);
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(pressed, (std::vector<KeySym>{XK_Tab}));
}

// The lookup box of the main window, a dialog of ours: the program's windows take their keys.
TEST_F(Hook, KeysGoToAWindowOfThisProcessThatHasTheFocus) {
  FocusedApplication(/*ofThisProcess=*/true);
  nhanDien(std::uint32_t(target), std::uint32_t(mainWindow));
  Type(XK_q);
  Type(XK_1);
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(pressed, (std::vector<KeySym>{XK_q, XK_1}));
  Type(XK_h, {XK_Control_L, XK_Alt_L});
  EXPECT_EQ(Reports(), (std::vector<Report>{{mainWindow, 295, 0}}));
}

// A window manager holds Alt+Tab: it keeps it, and Tab alone still waits behind a reading.
TEST_F(Hook, AKeyAnotherClientHoldsWithSomeModifiersIsOursWithTheOthers) {
  Display* wm = XOpenDisplay(nullptr);
  ASSERT_TRUE(wm);
  XGrabKey(wm, XKeysymToKeycode(wm, XK_Tab), Mod1Mask, DefaultRootWindow(wm), False, GrabModeAsync,
           GrabModeAsync);
  XSync(wm, False);
  const Window application = FocusedApplication();
  nhanDien(std::uint32_t(target), std::uint32_t(mainWindow));
  Type(XK_b);
  Type(XK_Tab);
  EXPECT_EQ(Reports(), (std::vector<Report>{{target, 'b', 0}, {target, 0, 0}}));
  EXPECT_TRUE(Grabbed(XK_Tab, ShiftMask, application));
  XCloseDisplay(wm);
}

// Fluent typing: the next key goes down before the last is up, and Shift may come up before its
// letter does. Each key counts as it went down.
TEST_F(Hook, OverlappingKeysAreReportedInTheOrderTheyWentDownWithTheirShiftOfThatMoment) {
  nhanDien(std::uint32_t(target), std::uint32_t(mainWindow));
  const auto key = [&](KeySym sym, bool down) {
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, sym), down, 0);
  };
  key(XK_v, true);
  key(XK_i, true);
  key(XK_v, false);
  key(XK_Shift_L, true);
  key(XK_e, true);
  key(XK_i, false);
  key(XK_Shift_L, false);
  key(XK_space, true);
  key(XK_e, false);
  key(XK_space, false);
  XSync(d, False);
  EXPECT_EQ(Reports(), (std::vector<Report>{
                           {target, 'v', 0}, {target, 'i', 0}, {target, 'E', 1}, {target, 32, 0}}));
}

TEST_F(Hook, RemovingTheHookLeavesNothingGrabbed) {
  nhanDien(std::uint32_t(target), std::uint32_t(mainWindow));
  keyboardHook(tavrin::hook::kHookDetach, 0, 0);
  EXPECT_FALSE(Grabbed(XK_a, 0));
  EXPECT_FALSE(Grabbed(XK_space, ControlMask | Mod1Mask));
  EXPECT_FALSE(Grabbed(XK_c, ControlMask | Mod1Mask));
}

}  // namespace
