// The X11 services on a real display (run under xvfb-run).
#include <gtest/gtest.h>  // before the X headers and their macros

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QWidget>

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <thread>
#include <vector>

#include "hook/qxdll.h"
#include "platform/fake/fake_platform.h"
#include "platform/keys.h"
#include "platform/qt/qt_platform.h"
#include "platform/x11/x11_clipboard.h"
#include "platform/x11/x11_desktop.h"
#include "platform/x11/x11_primary.h"
#include "text/plain_rich_text.h"

#include <X11/XF86keysym.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

namespace tavrin::platform::x11 {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class X11Desktop : public ::testing::Test {
 protected:
  void SetUp() override {
    d = XOpenDisplay(nullptr);
    if (!d) GTEST_SKIP() << "no X display";
    window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 50, 50, 0, 0, 0);
    XSelectInput(d, window, KeyPressMask | KeyReleaseMask);
    XMapWindow(d, window);
    XSync(d, False);
    XSetInputFocus(d, window, RevertToParent, CurrentTime);
    XSync(d, False);
    // A client that has looked up keys before the program starts, as an xterm open before it:
    // it must hear of every change of the keymap, the key types of the program too.
    XKeyEvent key{};
    key.type = KeyPress;
    key.display = d;
    key.keycode = 38;
    Typed(key);
    XSync(d, False);
  }
  void TearDown() override {
    if (d) XCloseDisplay(d);
  }

  // The next key press our window receives.
  std::optional<XKeyEvent> NextPress() {
    for (int i = 0; i < 200; ++i) {
      while (XPending(d)) {
        XEvent ev;
        XNextEvent(d, &ev);
        if (ev.type == MappingNotify && ev.xmapping.request == MappingKeyboard) {
          ++keymapChanges;
          XRefreshKeyboardMapping(&ev.xmapping);  // as every client does
        }
        // The keys of the modifiers that choose a level come and go around a character.
        if (ev.type == KeyPress && XLookupKeysym(&ev.xkey, 0) != XK_ISO_Level5_Shift) {
          return ev.xkey;
        }
      }
      usleep(5000);
    }
    return std::nullopt;
  }

  std::set<unsigned long> TypingKeycodes() {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::set<unsigned long> codes;
    XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, hook::kTypingKeycodesAtom, False), 0,
                       64, False, XA_CARDINAL, &type, &format, &items, &after, &data);
    if (data) {
      const auto* values = reinterpret_cast<const unsigned long*>(data);
      codes.insert(values, values + items);
      XFree(data);
    }
    return codes;
  }

  // What an Xlib client (xterm) reads from the key: the keysym of the level its state chooses.
  static KeySym Typed(XKeyEvent press) {
    KeySym keysym = NoSymbol;
    char text[16];
    XLookupString(&press, text, sizeof text, &keysym, nullptr);
    return keysym;
  }

  // The keycodes that carry nothing, lowest first.
  std::vector<int> EmptyKeycodes() {
    int minCode = 0, maxCode = 0, perCode = 0;
    XDisplayKeycodes(d, &minCode, &maxCode);
    KeySym* map = XGetKeyboardMapping(d, KeyCode(minCode), maxCode - minCode + 1, &perCode);
    std::vector<int> empty;
    for (int code = minCode; map && code <= maxCode; ++code) {
      const KeySym* syms = map + (code - minCode) * perCode;
      if (std::all_of(syms, syms + perCode, [](KeySym s) { return s == NoSymbol; })) {
        empty.push_back(code);
      }
    }
    if (map) XFree(map);
    return empty;
  }

  // What the server maps the keycode to now (Xlib's own copy of the map may be older).
  KeySym ServerKeysym(unsigned keycode) {
    int perCode = 0;
    KeySym* syms = XGetKeyboardMapping(d, KeyCode(keycode), 1, &perCode);
    const KeySym first = syms ? syms[0] : NoSymbol;
    if (syms) XFree(syms);
    return first;
  }

  Display* d = nullptr;
  Window window = 0;
  int keymapChanges = 0;  // seen by NextPress
  // Types two characters in turn, each again: no keymap changes for the repeats.
  void TypeEachTwice(X11Windows& windows);
};

TEST_F(X11Desktop, CharactersArriveAsTheirKeysymsOnSpareKeycodes) {
  unsigned poolKeycode = 0;
  {
    X11Connection connection;
    X11Keyboard keyboard(connection);
    X11Windows windows(connection, keyboard);
    windows.postChar(WindowHandle(window), u'ệ');
    auto press = NextPress();
    ASSERT_TRUE(press);
    EXPECT_EQ(Typed(*press), KeySym(0x1001EC7));
    poolKeycode = press->keycode;

    windows.postChar(WindowHandle(window), 0xD840);  // U+20000 as a surrogate pair
    windows.postChar(WindowHandle(window), 0xDC00);
    press = NextPress();
    ASSERT_TRUE(press);
    EXPECT_EQ(Typed(*press), KeySym(0x1020000));

    windows.postChar(WindowHandle(window), u'a');  // never on the real key, which may be grabbed
    press = NextPress();
    ASSERT_TRUE(press);
    EXPECT_EQ(Typed(*press), KeySym(0x1000061));

    // Latin-1 letters under their own keysyms: xterm types UTF-8 for these, one raw byte for
    // their Unicode keysyms.
    windows.postChar(WindowHandle(window), u'à');
    press = NextPress();
    ASSERT_TRUE(press);
    EXPECT_EQ(Typed(*press), KeySym(XK_agrave));

    // Keys too go on spare keycodes, under their own keysyms; the modifiers on their real keys.
    keyboard.sendKey(kVkControl, 29, false);
    keyboard.sendKey(kVkC, 23, false);
    keyboard.sendKey(kVkC, 23, true);
    keyboard.sendKey(kVkControl, 29, true);
    press = NextPress();
    ASSERT_TRUE(press);
    EXPECT_EQ(press->keycode, XKeysymToKeycode(d, XK_Control_L));
    press = NextPress();
    ASSERT_TRUE(press);
    EXPECT_NE(press->keycode, XKeysymToKeycode(d, XK_c));
    EXPECT_EQ(ServerKeysym(press->keycode), KeySym(XK_c));

    // A key of the typist's typed again: its keysym on a spare keycode, with the Shift it went
    // down with although the typist has let go of it.
    keyboard.typeKey(XK_question, kShiftMask);
    press = NextPress();
    ASSERT_TRUE(press);
    EXPECT_EQ(press->keycode, XKeysymToKeycode(d, XK_Shift_L));
    press = NextPress();
    ASSERT_TRUE(press);
    EXPECT_EQ(ServerKeysym(press->keycode), KeySym(XK_question));
    EXPECT_TRUE(press->state & ShiftMask);

    // The hook library is told which keycodes are ours.
    EXPECT_GE(TypingKeycodes().size(), 8u);
    EXPECT_TRUE(TypingKeycodes().count(poolKeycode));
  }
  // The spare keycodes are given back when the program ends, the keys of its modifiers too.
  EXPECT_EQ(ServerKeysym(poolKeycode), KeySym(NoSymbol));
  EXPECT_TRUE(TypingKeycodes().empty());
  XModifierKeymap* modifiers = XGetModifierMapping(d);
  ASSERT_TRUE(modifiers);
  const KeyCode* mod3 = modifiers->modifiermap + Mod3MapIndex * modifiers->max_keypermod;
  EXPECT_TRUE(std::all_of(mod3, mod3 + modifiers->max_keypermod, [](KeyCode k) { return k == 0; }));
  XFreeModifiermap(modifiers);
}

// A keymap that leaves too few empty keycodes for the modifiers of our levels: each character
// takes a keycode of its own, remapped as it comes, and every one still arrives.
TEST_F(X11Desktop, WithTooFewSpareKeycodesACharacterTakesAKeycodeOfItsOwn) {
  std::vector<int> filled = EmptyKeycodes();  // every empty keycode but the marker's and three
  ASSERT_GT(filled.size(), 4u);
  filled.erase(filled.begin(), filled.begin() + 4);
  const auto mapEach = [&](KeySym keysym) {
    for (int code : filled) XChangeKeyboardMapping(d, code, 1, &keysym, 1);
    XSync(d, False);
  };
  mapEach(XK_F35);
  {
    X11Connection connection;
    X11Keyboard keyboard(connection);
    X11Windows windows(connection, keyboard);
    for (char16_t c : std::u16string(u"ệàơđữệ")) {
      windows.postChar(WindowHandle(window), c);
      const auto press = NextPress();
      ASSERT_TRUE(press);
      EXPECT_EQ(Typed(*press), KeySym(c < 0x100 ? c : 0x1000000 + c));  // Latin-1 as itself
      EXPECT_EQ(press->state & ~(ShiftMask | LockMask | Mod2Mask), 0u);
    }
    EXPECT_EQ(TypingKeycodes().size(), 3u);
  }
  EXPECT_TRUE(TypingKeycodes().empty());
  mapEach(NoSymbol);
}

// Every client reloads its keymap on each remap: a character typed again stays where it is. The
// lowest keycode that carries nothing is left to the hook library's marker, and a media key
// (its keysym among the character keysyms) is never taken.
TEST_F(X11Desktop, ACharacterTypedAgainNeedsNoRemapAndOnlySpareKeycodesAreTaken) {
  const std::vector<int> empty = EmptyKeycodes();
  ASSERT_GE(empty.size(), 2u);
  const int lowestEmpty = empty.front(), highestEmpty = empty.back();
  KeySym mute[1] = {XF86XK_AudioMute};
  XChangeKeyboardMapping(d, highestEmpty, 1, mute, 1);
  XSync(d, False);
  {
    X11Connection connection;
    X11Keyboard keyboard(connection);
    X11Windows windows(connection, keyboard);
    EXPECT_FALSE(TypingKeycodes().count(lowestEmpty));
    EXPECT_FALSE(TypingKeycodes().count(highestEmpty));
    TypeEachTwice(windows);
  }
  EXPECT_EQ(ServerKeysym(highestEmpty), KeySym(XF86XK_AudioMute));
  KeySym none[1] = {NoSymbol};
  XChangeKeyboardMapping(d, highestEmpty, 1, none, 1);
  XSync(d, False);
}

void X11Desktop::TypeEachTwice(X11Windows& windows) {
  std::vector<unsigned> keycodes;
  for (char16_t ch : std::u16string(u"ệaệaệ")) {
    windows.postChar(WindowHandle(window), ch);
    auto press = NextPress();
    ASSERT_TRUE(press);
    keycodes.push_back(press->keycode);
    if (keycodes.size() == 2) keymapChanges = 0;
  }
  EXPECT_EQ(keycodes[2], keycodes[0]);
  EXPECT_EQ(keycodes[3], keycodes[1]);
  XSync(d, False);
  NextPress();  // takes in whatever came
  EXPECT_EQ(keymapChanges, 0);
}

// A hundred characters stay mapped on the few spare keycodes, each on a level of its own, and
// arrive as themselves with Num Lock on too; typed again, none of them changes the keymap.
TEST_F(X11Desktop, AHundredCharactersStayMappedOnTheLevelsOfTheSpareKeycodes) {
  std::u16string letters;
  for (char16_t c = u'a'; c <= u'z'; ++c) letters += c;
  letters += u"ăâđêôơưáàảãạắằẳẵặấầẩẫậéèẻẽẹếềểễệíìỉĩịóòỏõọốồổỗộớờởỡợúùủũụứừửữựýỳỷỹỵ";
  X11Connection connection;
  X11Keyboard keyboard(connection);
  X11Windows windows(connection, keyboard);
  const std::size_t keycodes = TypingKeycodes().size();
  const auto typeAll = [&](std::u16string_view text) {
    NextPress();  // takes in what came before
    keymapChanges = 0;
    std::u16string typed;
    for (char16_t c : text) {
      windows.postChar(WindowHandle(window), c);
      const auto press = NextPress();
      if (!press) break;
      const KeySym keysym = Typed(*press);
      typed += char16_t(keysym >= 0x1000000 ? keysym - 0x1000000 : keysym);
    }
    return typed;
  };
  keymapChanges = 0;
  keyboard.keepMapped(letters);
  // A client hears of the change before it reads a key typed after it.
  for (int i = 0; i < 200 && keymapChanges == 0; ++i) {
    while (XPending(d)) {
      XEvent ev;
      XNextEvent(d, &ev);
      if (ev.type == MappingNotify && ev.xmapping.request == MappingKeyboard) {
        ++keymapChanges;
        XRefreshKeyboardMapping(&ev.xmapping);
      }
    }
    usleep(5000);
  }
  EXPECT_EQ(typeAll(letters), letters);
  EXPECT_EQ(keymapChanges, 0);
  EXPECT_LE(keycodes * 2, letters.size()) << "more characters than keycodes";
  // Num Lock locked chooses half the levels: the letters move there, typed right.
  XkbLockModifiers(d, XkbUseCoreKbd, Mod2Mask, Mod2Mask);
  XSync(d, False);
  EXPECT_EQ(typeAll(letters.substr(0, 40)), letters.substr(0, 40));
  EXPECT_EQ(typeAll(letters.substr(0, 40)), letters.substr(0, 40));
  EXPECT_EQ(keymapChanges, 0);
  XkbLockModifiers(d, XkbUseCoreKbd, Mod2Mask, 0);
  XSync(d, False);
}

// A copy killed while it held one of its modifiers down leaves that modifier on every key typed
// after it: the next copy lets go of it.
TEST_F(X11Desktop, AModifierACopyLeftDownGoesUpWithTheNextCopy) {
  const auto mod3Down = [&] {
    XkbStateRec state{};
    XkbGetState(d, XkbUseCoreKbd, &state);
    return (state.base_mods & Mod3Mask) != 0;
  };
  {
    X11Connection connection;
    X11Keyboard keyboard(connection);
    XModifierKeymap* modifiers = XGetModifierMapping(d);
    ASSERT_TRUE(modifiers);
    const KeyCode mod3Key = modifiers->modifiermap[Mod3MapIndex * modifiers->max_keypermod];
    XFreeModifiermap(modifiers);
    ASSERT_NE(mod3Key, 0);
    XTestFakeKeyEvent(d, mod3Key, True, CurrentTime);
    XSync(d, False);
    ASSERT_TRUE(mod3Down());
  }
  X11Connection connection;
  X11Keyboard keyboard(connection);
  XSync(d, False);
  EXPECT_FALSE(mod3Down());
}

TEST_F(X11Desktop, FindsATopLevelByClassAndTitleAndAsksItToClose) {
  XClassHint hint{const_cast<char*>("loader"), const_cast<char*>("ThunderRT6FormDC")};
  XSetClassHint(d, window, &hint);
  XStoreName(d, window, "Nap font");
  XSync(d, False);
  X11Connection connection;
  X11Keyboard keyboard(connection);
  X11Windows windows(connection, keyboard);
  EXPECT_EQ(windows.findWindow("ThunderRT6FormDC", u"Nap font"), WindowHandle(window));
  EXPECT_EQ(windows.findWindow("ThunderRT6FormDC", u"Other"), 0u);
  windows.sendClose(WindowHandle(window));
  XEvent ev;
  bool closeAsked = false;
  for (int i = 0; i < 100 && !closeAsked; ++i) {
    while (XPending(d) && !closeAsked) {
      XNextEvent(d, &ev);
      closeAsked = ev.type == ClientMessage &&
                   Atom(ev.xclient.data.l[0]) == XInternAtom(d, "WM_DELETE_WINDOW", False);
    }
    usleep(5000);
  }
  EXPECT_TRUE(closeAsked);
}

TEST_F(X11Desktop, TheFocusedWindowIsInFrontAndItsProcessIsItsThread) {
  X11Connection connection;
  X11Keyboard keyboard(connection);
  X11Windows windows(connection, keyboard);
  EXPECT_EQ(windows.foregroundWindow(), WindowHandle(window));
  EXPECT_EQ(windows.focus(), WindowHandle(window));
  EXPECT_EQ(windows.threadOf(WindowHandle(window)), ThreadId(window));  // no _NET_WM_PID
  const unsigned long pid = getpid();
  XChangeProperty(d, window, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  XSync(d, False);
  EXPECT_EQ(windows.threadOf(WindowHandle(window)), windows.currentThread());
}

TEST(X11KeyReportsTest, TheHookLibrarysMessagesReachTheWindowsListener) {
  int argc = 1;
  char name[] = "x11_desktop_test";
  char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  QWidget widget;
  widget.show();
  X11Connection connection;
  X11KeyReports reports(connection);
  std::vector<std::vector<std::uint32_t>> received;
  reports.listen(WindowHandle(widget.winId()), [&](const KeyReport& key) {
    received.push_back(
        {std::uint32_t(key.keyCode), std::uint32_t(key.shift), key.keysym, key.serial});
  });

  Display* d = connection.display();
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = widget.winId();
  ev.xclient.message_type = XInternAtom(d, hook::kKeyUpAtom, False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = 0;
  ev.xclient.data.l[1] = kShiftMask;
  ev.xclient.data.l[2] = XK_question;
  ev.xclient.data.l[3] = 7;
  XSendEvent(d, widget.winId(), False, NoEventMask, &ev);
  XSync(d, False);
  for (int i = 0; i < 100 && received.empty(); ++i) {
    QCoreApplication::processEvents();
    usleep(5000);
  }
  EXPECT_EQ(
      received,
      (std::vector<std::vector<std::uint32_t>>{{0, std::uint32_t(kShiftMask), XK_question, 7}}));
}

// Qt reads the keymap through xkbcommon, which takes the levels of our key type only when they
// are named: characters on every level arrive in a line edit as themselves.
TEST(X11KeyboardInQt, ALineEditReceivesTheCharactersOfEveryLevel) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  int argc = 0;
  QApplication app(argc, nullptr);
  QLineEdit edit;
  edit.show();
  edit.activateWindow();
  X11Connection connection;
  X11Keyboard keyboard(connection);
  X11Windows windows(connection, keyboard);
  const std::u16string letters = u"việt nam đẹp ƯỚC ơi 越𠊛";
  keyboard.keepMapped(u"abcdefghijklmnopqrstuvwxyzệđẹướơ");
  QElapsedTimer timer;
  timer.start();
  while (!edit.hasFocus() && timer.elapsed() < 3000) {
    windows.setFocus(WindowHandle(edit.winId()));
    QCoreApplication::processEvents();
    usleep(20000);
  }
  for (char16_t c : letters) windows.postChar(WindowHandle(edit.winId()), c);
  while (edit.text().size() < qsizetype(letters.size()) && timer.elapsed() < 5000) {
    QCoreApplication::processEvents();
    usleep(5000);
  }
  EXPECT_EQ(edit.text(), QString::fromStdU16String(letters));
}

// What another application receives when it asks for the clipboard as UTF-8 text.
std::string RequestClipboardText(Display* r, const char* target = "UTF8_STRING") {
  const Window w = XCreateSimpleWindow(r, DefaultRootWindow(r), 0, 0, 1, 1, 0, 0, 0);
  const Atom property = XInternAtom(r, "PASTED", False);
  XConvertSelection(r, XInternAtom(r, "CLIPBOARD", False), XInternAtom(r, target, False), property,
                    w, CurrentTime);
  XFlush(r);
  std::string text = "<no answer>";
  for (int i = 0; i < 400; ++i) {
    QCoreApplication::processEvents();  // our side answers
    while (XPending(r)) {
      XEvent ev;
      XNextEvent(r, &ev);
      if (ev.type != SelectionNotify) continue;
      Atom type = 0;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* data = nullptr;
      XGetWindowProperty(r, w, property, 0, 1024, True, AnyPropertyType, &type, &format, &items,
                         &after, &data);
      text = data ? std::string(reinterpret_cast<char*>(data), items) : "";
      if (data) XFree(data);
      return text;
    }
    usleep(5000);
  }
  return text;
}

int MillisecondsUntil(const bool& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done && timer.elapsed() < 5000) {
    QCoreApplication::processEvents();
    usleep(2000);
  }
  return int(timer.elapsed());
}

TEST(X11ClipboardTest, APasteIsServedOnceThenTheUsersClipboardComesBack) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  int argc = 0;
  QApplication app(argc, nullptr);
  QGuiApplication::clipboard()->setText(QStringLiteral("mine"));
  X11Connection connection;
  X11Clipboard clipboard(connection);
  Display* other = XOpenDisplay(nullptr);
  ASSERT_TRUE(other);

  bool taken = false;
  clipboard.offerPaste("{\\rtf1 x}", u"\u8D8A", [&] { taken = true; });
  // A format of the application's own, which we refuse, is no paste taken: it asks for text next.
  EXPECT_EQ(RequestClipboardText(other, "GTK_TEXT_BUFFER_CONTENTS"), "");
  usleep(100000);
  QCoreApplication::processEvents();
  EXPECT_FALSE(taken);
  EXPECT_EQ(RequestClipboardText(other), "\xE8\xB6\x8A");  // 越 in UTF-8
  EXPECT_LT(MillisecondsUntil(taken), 500);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("mine"));
  EXPECT_EQ(RequestClipboardText(other), "mine");

  // Where Control+V asks for nothing, the paste ends by itself.
  taken = false;
  clipboard.offerPaste("{\\rtf1 y}", u"y", [&] { taken = true; });
  EXPECT_GT(MillisecondsUntil(taken), 2500);
  EXPECT_TRUE(taken);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("mine"));
  XCloseDisplay(other);
}

// Owns PRIMARY from a client of its own, as another application would, and serves what it
// offers from a thread of its own until it goes. An owner of a large selection sends it in
// pieces: this one only begins to (it answers with the type INCR).
using Offers = std::map<std::string, std::string>;  // target name -> bytes

class PrimaryOwner {
 public:
  explicit PrimaryOwner(Offers offers, bool inPieces = false)
      : offers_(std::move(offers)), inPieces_(inPieces) {
    d_ = XOpenDisplay(nullptr);
    window_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d_, XA_PRIMARY, window_, CurrentTime);
    XSync(d_, False);
    thread_ = std::thread([this] { Serve(); });
  }
  ~PrimaryOwner() {
    stop_ = true;
    thread_.join();
    XCloseDisplay(d_);  // PRIMARY has no owner again
  }

 private:
  void Serve() {
    while (!stop_) {
      while (XPending(d_)) {
        XEvent ev;
        XNextEvent(d_, &ev);
        if (ev.type == SelectionRequest) Answer(ev.xselectionrequest);
      }
      usleep(2000);
    }
  }

  void Answer(const XSelectionRequestEvent& request) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    const Atom property = request.property ? request.property : request.target;
    const Atom targets = XInternAtom(d_, "TARGETS", False);
    if (request.target == targets) {
      std::vector<Atom> atoms{targets};
      for (const auto& [name, bytes] : offers_)
        atoms.push_back(XInternAtom(d_, name.c_str(), False));
      XChangeProperty(d_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(atoms.data()), int(atoms.size()));
      reply.property = property;
    }
    for (const auto& [name, bytes] : offers_) {
      if (request.target != XInternAtom(d_, name.c_str(), False)) continue;
      if (inPieces_) {
        const long size = long(bytes.size());
        XChangeProperty(d_, request.requestor, property, XInternAtom(d_, "INCR", False), 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&size), 1);
      } else {
        XChangeProperty(d_, request.requestor, property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
      }
      reply.property = property;
    }
    XSendEvent(d_, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
    XFlush(d_);
  }

  Offers offers_;
  bool inPieces_;
  Display* d_ = nullptr;
  Window window_ = 0;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

// Lets Qt hear of a new owner of a selection, as the event loop does before any hot key.
void Settle() {
  for (int i = 0; i < 10; ++i) {
    QCoreApplication::processEvents();
    usleep(5000);
  }
}

TEST(QtSelectionTest, TakesPrimaryWithoutKeysElseCopiesAndReadsTheClipboard) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  int argc = 0;
  QApplication app(argc, nullptr);
  fake::FakePlatform desktop;  // records the keys and the wait; holds the clipboard
  desktop.rtf = "{\\rtf1 clipboard}";
  qt::QtSelection selection(desktop, desktop, desktop);
  using CopyKeys = Selection::CopyKeys;

  {
    PrimaryOwner terminal(Offers{{"UTF8_STRING", "vi\xE1\xBB\x87t \xE8\xB6\x8A"}});  // việt 越
    Settle();
    EXPECT_FALSE(selection.capture(CopyKeys::CAlone));
    EXPECT_EQ(selection.richText(100), text::PlainTextRichText(u"vi\u1EC7t \u8D8A"));
    PrimaryOwner writer(Offers{{"UTF8_STRING", "x"}, {"text/rtf", "{\\rtf1 \\u20320?}"}});
    Settle();
    EXPECT_FALSE(selection.capture(CopyKeys::ControlC));
    EXPECT_EQ(selection.richText(100), "{\\rtf1 \\u20320?}");
  }
  EXPECT_THAT(desktop.calls(), IsEmpty());  // no key, no wait
  Settle();
  EXPECT_TRUE(selection.capture(CopyKeys::CAlone));  // nobody owns PRIMARY now
  EXPECT_TRUE(selection.capture(CopyKeys::ControlC));
  EXPECT_EQ(selection.richText(100), "{\\rtf1 clipboard}");
  EXPECT_THAT(desktop.calls(),
              ElementsAre("Key(67, 23, \"down\")", "Key(67, 23, \"up\")", "Key(17, 29, \"down\")",
                          "Key(67, 23, \"down\")", "Key(67, 23, \"up\")", "Key(17, 29, \"up\")",
                          "Sleep(100)"));
}

// The owner answers on our own connection: its rich text when it has one, else its plain text
// made rich; a selection in pieces, or in no format of text, is left to Qt.
TEST(X11PrimaryTest, ReadsTheOwnersRichTextElseItsPlainText) {
  X11Connection connection;
  X11Primary primary(connection, std::chrono::milliseconds(300));
  struct Case {
    Offers offers;
    bool inPieces;
    std::optional<std::string> rich;
  };
  const Case cases[] = {
      {{{"UTF8_STRING", "vi\xE1\xBB\x87t \xE8\xB6\x8A"}},
       false,
       text::PlainTextRichText(u"vi\u1EC7t \u8D8A")},
      {{{"UTF8_STRING", "x"}, {"text/rtf", "{\\rtf1 \\u20320?}"}}, false, "{\\rtf1 \\u20320?}"},
      {{{"text/plain;charset=utf-8", "\xE8\xB6\x8A"}}, false, text::PlainTextRichText(u"\u8D8A")},
      {{{"STRING", "caf\xE9"}}, false, text::PlainTextRichText(u"caf\u00E9")},
      {{{"UTF8_STRING", ""}}, false, ""},
      {{{"image/png", "\x89PNG"}}, false, std::nullopt},
      {{{"UTF8_STRING", std::string(300000, 'a')}}, true, std::nullopt},
  };
  for (const Case& c : cases) {
    PrimaryOwner owner(c.offers, c.inPieces);
    EXPECT_EQ(primary.richText(), c.rich) << c.offers.begin()->first;
  }
  EXPECT_EQ(primary.richText(), "");  // no owner

  // An owner that never answers has nothing to give, once the wait is over.
  Display* silent = XOpenDisplay(nullptr);
  XSetSelectionOwner(silent, XA_PRIMARY,
                     XCreateSimpleWindow(silent, DefaultRootWindow(silent), 0, 0, 1, 1, 0, 0, 0),
                     CurrentTime);
  XSync(silent, False);
  QElapsedTimer waited;
  waited.start();
  EXPECT_EQ(primary.richText(), "");
  EXPECT_GE(waited.elapsed(), 300);
  XCloseDisplay(silent);
  // The next owner is read as before.
  PrimaryOwner terminal(Offers{{"UTF8_STRING", "y"}});
  EXPECT_EQ(primary.richText(), text::PlainTextRichText(u"y"));
}

// With the reader of another application's PRIMARY, the program's own selection still comes
// from Qt, at once: asked for on our own connection, it would be answered by the waiting thread.
TEST(QtSelectionTest, ReadsOtherApplicationsPrimaryOnItsOwnConnectionAndOursThroughQt) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  int argc = 0;
  QApplication app(argc, nullptr);
  fake::FakePlatform desktop;
  X11Connection connection;
  X11Primary primary(connection);
  qt::QtSelection selection(desktop, desktop, desktop, [&] { return primary.richText(); });
  using CopyKeys = Selection::CopyKeys;
  {
    PrimaryOwner writer(Offers{{"UTF8_STRING", "x"}, {"text/rtf", "{\\rtf1 \\u20320?}"}});
    Settle();
    EXPECT_FALSE(selection.capture(CopyKeys::ControlC));
    EXPECT_EQ(selection.richText(100), "{\\rtf1 \\u20320?}");
  }
  QGuiApplication::clipboard()->setText(QStringLiteral("ours"), QClipboard::Selection);
  Settle();
  QElapsedTimer taken;
  taken.start();
  EXPECT_FALSE(selection.capture(CopyKeys::ControlC));
  EXPECT_LT(taken.elapsed(), 1000);
  EXPECT_EQ(selection.richText(100), text::PlainTextRichText(u"ours"));
  EXPECT_THAT(desktop.calls(), IsEmpty());  // no key, no wait
}

}  // namespace
}  // namespace tavrin::platform::x11
