// A typist on the X display: types a text with the keyboard's own keycodes through XTest, each
// key at its moment on a monotonic clock, the way fingers do it. At a given rate the keys go
// down one after another; with an overlap a key comes up only that long after the next one went
// down (rollover), without one it comes up before the next goes down. A capital holds Shift from
// shortly before its letter until after the letter is up (or, with --shift-up-first, until just
// before). The same key typed twice comes up before it goes down again, as a real key must.
//
//   typist [--rate KEYS_PER_SECOND|MIN-MAX] [--overlap MS|MIN-MAX] [--seed N]
//          [--shift-up-first] (--file PATH | -- TEXT)
//
// A range is drawn from at random for each key, the same way for the same seed.
//
// The text is typed character by character: letters, digits, ASCII punctuation, space, and a
// line break as Return. {Name} types the key of an X keysym name ({Escape}, {Up}, {BackSpace},
// {braceleft}); {ctrl+alt+n} holds the first keys while the last is typed.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

struct Options {
  double rateMin = 8;
  double rateMax = 8;
  int overlapMin = 0;
  int overlapMax = 0;
  unsigned seed = 1;
  bool shiftUpFirst = false;
  std::string text;
};

// One key of the text: its keycode, whether it needs Shift, and the modifiers a chord holds.
struct Stroke {
  KeyCode code;
  bool shift;
  std::vector<KeyCode> held;
};

struct Event {
  double at;  // ms from the start
  KeyCode code;
  bool down;
};

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "typist: %s\n", message.c_str());
  std::exit(2);
}

[[noreturn]] void Usage() {
  Fail(
      "usage: typist [--rate KEYS_PER_SECOND|MIN-MAX] [--overlap MS|MIN-MAX] [--seed N] "
      "[--shift-up-first] (--file PATH | -- TEXT)");
}

Options Parse(int argc, char** argv) {
  Options o;
  bool haveText = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--rate" && hasValue) {
      const std::string v = argv[++i];
      const auto dash = v.find('-');
      o.rateMin = std::atof(v.substr(0, dash).c_str());
      o.rateMax = dash == std::string::npos ? o.rateMin : std::atof(v.c_str() + dash + 1);
    } else if (a == "--overlap" && hasValue) {
      const std::string v = argv[++i];
      const auto dash = v.find('-');
      o.overlapMin = std::atoi(v.substr(0, dash).c_str());
      o.overlapMax = dash == std::string::npos ? o.overlapMin : std::atoi(v.c_str() + dash + 1);
    } else if (a == "--seed" && hasValue) {
      o.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    } else if (a == "--shift-up-first") {
      o.shiftUpFirst = true;
    } else if (a == "--file" && hasValue) {
      std::ifstream in(argv[++i], std::ios::binary);
      if (!in) Fail(std::string("cannot read ") + argv[i]);
      o.text.assign(std::istreambuf_iterator<char>(in), {});
      while (!o.text.empty() && o.text.back() == '\n') o.text.pop_back();
      haveText = true;
    } else if (a == "--" && hasValue) {
      o.text = argv[++i];
      haveText = true;
    } else {
      Usage();
    }
  }
  if (!haveText || o.rateMin <= 0 || o.rateMax < o.rateMin || o.overlapMin < 0 ||
      o.overlapMax < o.overlapMin)
    Usage();
  return o;
}

// The keycode that carries the keysym, and whether it sits on the shifted level, as a user
// finds it on the keyboard in front of them.
Stroke StrokeOf(Display* d, KeySym keysym, const std::string& name) {
  const KeyCode code = XKeysymToKeycode(d, keysym);
  if (code == 0) Fail("no key on this keyboard for '" + name + "'");
  const bool shift =
      XkbKeycodeToKeysym(d, code, 0, 0) != keysym && XkbKeycodeToKeysym(d, code, 0, 1) == keysym;
  return Stroke{code, shift, {}};
}

std::vector<Stroke> StrokesOf(Display* d, const std::string& text) {
  std::vector<Stroke> strokes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '{') {
      const auto end = text.find('}', i);
      if (end == std::string::npos) Fail("unclosed { in the text");
      std::stringstream chord(text.substr(i + 1, end - i - 1));
      std::vector<KeySym> keysyms;
      std::string name;
      while (std::getline(chord, name, '+')) {
        static const std::map<std::string, std::string> kModifiers = {
            {"ctrl", "Control_L"}, {"alt", "Alt_L"}, {"shift", "Shift_L"}, {"super", "Super_L"}};
        const auto modifier = kModifiers.find(name);
        const KeySym keysym =
            XStringToKeysym(modifier != kModifiers.end() ? modifier->second.c_str() : name.c_str());
        if (keysym == NoSymbol) Fail("unknown key name '" + name + "'");
        keysyms.push_back(keysym);
      }
      if (keysyms.empty()) Fail("empty {} in the text");
      Stroke stroke = StrokeOf(d, keysyms.back(), name);
      for (std::size_t k = 0; k + 1 < keysyms.size(); ++k)
        stroke.held.push_back(StrokeOf(d, keysyms[k], "modifier").code);
      strokes.push_back(stroke);
      i = end;
    } else if (c == '\n') {
      strokes.push_back(StrokeOf(d, XK_Return, "Return"));
    } else if (c >= 0x20 && c < 0x7F) {
      // The keysyms of printable ASCII are the characters themselves.
      strokes.push_back(StrokeOf(d, c, std::string(1, static_cast<char>(c))));
    } else {
      Fail("only ASCII and {key names} can be typed: the input method makes the rest");
    }
  }
  return strokes;
}

// Lays the keys out in time. Each key goes down one interval after the one before; it comes up
// `overlap` after the next one went down, or halfway to it without overlap; a key is always up a
// little before it goes down again. Shift spans a run of shifted keys and is up before the next
// unshifted key goes down: by default the last capital comes up before it too, with
// --shift-up-first the capital stays down into the next key. A chord is typed whole.
std::vector<Event> Schedule(const std::vector<Stroke>& strokes, const Options& o, KeyCode shift) {
  const double shortest = 1000.0 / o.rateMax;
  const double gap = std::min(8.0, shortest / 4);    // a key up to the next event on it
  const double lead = std::min(30.0, shortest / 3);  // Shift or a chord's modifiers before the key
  std::mt19937 random(o.seed);
  std::uniform_int_distribution<int> overlap(o.overlapMin, o.overlapMax);
  std::uniform_real_distribution<double> rate(o.rateMin, o.rateMax);

  const std::size_t n = strokes.size();
  std::vector<double> downs(n + 1), ups(n);
  downs[0] = 1000.0 / rate(random);
  for (std::size_t i = 0; i < n; ++i) {
    downs[i + 1] = downs[i] + 1000.0 / rate(random);
    const double interval = downs[i + 1] - downs[i];
    ups[i] = o.overlapMax > 0 ? downs[i + 1] + overlap(random) : downs[i] + interval / 2;
    if (!strokes[i].held.empty()) ups[i] = downs[i] + interval / 3;
  }
  // A key cannot go down while it is still held: the earlier press comes up first.
  std::map<KeyCode, std::size_t> last;
  for (std::size_t i = 0; i < n; ++i) {
    const auto previous = last.find(strokes[i].code);
    if (previous != last.end())
      ups[previous->second] = std::min(ups[previous->second], downs[i] - gap);
    last[strokes[i].code] = i;
  }

  std::vector<Event> events;
  for (std::size_t i = 0; i < n;) {
    if (!strokes[i].shift) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end + 1 < n && strokes[end + 1].shift) ++end;
    const double next = end + 1 < n ? downs[end + 1] : ups[end] + 3 * gap;
    double shiftUp;
    if (o.shiftUpFirst) {
      shiftUp = std::max(downs[end] + gap, std::min(ups[end], next) - gap);
    } else {
      ups[end] = std::min(ups[end], next - 2 * gap);
      shiftUp = ups[end] + gap;
    }
    events.push_back({downs[i] - lead, shift, true});
    events.push_back({shiftUp, shift, false});
    i = end + 1;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const Stroke& s = strokes[i];
    for (KeyCode held : s.held) events.push_back({downs[i] - lead, held, true});
    events.push_back({downs[i], s.code, true});
    events.push_back({ups[i], s.code, false});
    for (KeyCode held : s.held) events.push_back({ups[i] + gap, held, false});
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.at < b.at; });
  return events;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) Fail("cannot open the X display");
  int event, error, major, minor;
  if (!XTestQueryExtension(d, &event, &error, &major, &minor)) Fail("no XTest on this display");

  const std::vector<Stroke> strokes = StrokesOf(d, options.text);
  const std::vector<Event> events = Schedule(strokes, options, XKeysymToKeycode(d, XK_Shift_L));

  // Each event is sent at its own moment and flushed at once, so the server sees the keys spaced
  // as they were typed; how late the typist was is reported, so a slow machine shows.
  const auto start = Clock::now();
  double lateMax = 0;
  for (const Event& e : events) {
    const auto at = start + std::chrono::duration_cast<Clock::duration>(Ms(e.at));
    std::this_thread::sleep_until(at);
    XTestFakeKeyEvent(d, e.code, e.down ? True : False, CurrentTime);
    XFlush(d);
    lateMax = std::max(lateMax, Ms(Clock::now() - at).count());
  }
  XSync(d, False);
  const double seconds = Ms(Clock::now() - start).count() / 1000;
  std::printf("typist: keys=%zu events=%zu duration=%.2fs rate=%.2f/s late_max=%.1fms\n",
              strokes.size(), events.size(), seconds, strokes.size() / seconds, lateMax);
  XCloseDisplay(d);
  return 0;
}
