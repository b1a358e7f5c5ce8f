// The hook library on a real X display (run under xvfb-run): what it grabs, what it reports.
#include <gtest/gtest.h>  // before the X headers and their macros

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <dlfcn.h>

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
    ASSERT_TRUE(nhanDien && keyboardHook);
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

  // What reached our windows within a short while.
  std::vector<Report> Reports() {
    std::vector<Report> out;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < end) {
      while (XPending(d)) {
        XEvent ev;
        XNextEvent(d, &ev);
        if (ev.type == ClientMessage) {
          out.push_back({ev.xclient.window, ev.xclient.data.l[0], ev.xclient.data.l[1]});
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return out;
  }

  // Whether another client holds a grab on the key with these modifiers.
  bool Grabbed(KeySym key, unsigned modifiers) {
    badAccess = false;
    auto previous = XSetErrorHandler(CatchErrors);
    const KeyCode code = XKeysymToKeycode(d, key);
    XGrabKey(d, code, modifiers, root, False, GrabModeAsync, GrabModeAsync);
    XSync(d, False);
    const bool taken = badAccess;
    if (!taken) XUngrabKey(d, code, modifiers, root);
    XSync(d, False);
    XSetErrorHandler(previous);
    return taken;
  }

  Display* d = nullptr;
  Window root = 0, mainWindow = 0, target = 0;
  void* library = nullptr;
  tavrin::hook::NhanDienProc nhanDien = nullptr;
  tavrin::hook::KeyboardHookProc keyboardHook = nullptr;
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

TEST_F(Hook, ARegisteredTargetGetsTheCandidateKeysAndNothingElse) {
  nhanDien(std::uint32_t(target), std::uint32_t(mainWindow));
  Type(XK_a);
  Type(XK_a, {XK_Shift_L});
  Type(XK_1, {XK_Control_L});
  Type(XK_BackSpace);
  Type(XK_comma);
  EXPECT_EQ(
      Reports(),
      (std::vector<Report>{
          {target, 'a', 0}, {target, 'A', 1}, {target, '1', 2}, {target, 8, 0}, {target, 188, 0}}));
  // The application's own: its shortcuts, shifted digits and punctuation, Shift+Space.
  EXPECT_FALSE(Grabbed(XK_v, ControlMask));
  EXPECT_FALSE(Grabbed(XK_1, ShiftMask));
  EXPECT_FALSE(Grabbed(XK_comma, ShiftMask));
  EXPECT_FALSE(Grabbed(XK_space, ShiftMask));
  EXPECT_FALSE(Grabbed(XK_Left, 0));
  EXPECT_TRUE(Grabbed(XK_space, 0));
  EXPECT_TRUE(Grabbed(XK_z, LockMask));

  nhanDien(0, std::uint32_t(mainWindow));
  EXPECT_FALSE(Grabbed(XK_a, 0));
  EXPECT_TRUE(Grabbed(XK_m, ControlMask | Mod1Mask));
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
