#include "viet/lookup_box.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "ime/tests/ime_fakes.h"
#include "platform/fonts/legacy_fonts.h"
#include "text/u16.h"
#include "viet/typing.h"

namespace tavrin::viet {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The lookup area around the box: the menu's marks, and what the box asked of it.
class FakeArea : public LookupBoxHost {
 public:
  std::map<std::string, bool, std::less<>> items;
  std::vector<std::string> calls;

  bool checked(std::string_view item) override {
    auto it = items.find(item);
    return it != items.end() && it->second;
  }
  void FindReading(std::u16string_view reading) override {
    calls.push_back("FindReading(" + text::ToUtf8(reading) + ")");
  }
  void WriteCandidatePage(std::u16string_view fragment) override {
    calls.push_back("WriteCandidatePage(" + text::ToUtf8(fragment) + ")");
  }
  void EmptyCountLine() override { calls.push_back("EmptyCountLine()"); }
};

// A key as the test types it: a letter or digit, or a named key, with its modifiers.
struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

class LookupBoxTest : public ime::testing::ImeTest {
 protected:
  LookupBoxTest() {
    BuildLetterTables(program.letters, kSetVietWareX);
    area.items = {{"TelexH", true}};
  }

  // Keys as the user types them into the box: each goes down and comes up.
  void Type(std::string_view keys, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (char c : keys) {
      const char upper = c >= 'a' && c <= 'z' ? c - 32 : c;
      QTest::keyClick(&text1, static_cast<Qt::Key>(upper), modifiers);
    }
  }
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&text1, key, modifiers);
  }
  // The box's text for a Unicode text: its letters in the working set, as the box draws them.
  QString Shown(const char* utf8) {
    return platform::LegacyDisplayText(
        QString::fromStdU16String(SetTextOf(text::FromUtf8(utf8), program.letters)));
  }
  void ShowCandidates(std::initializer_list<std::u16string> codes) {
    int i = 0;
    for (const std::u16string& code : codes) {
      program.candidates.CandidateCodes[i] = code;
      program.candidates.CandidatePages[i / 10] += u"x";
      ++i;
    }
    program.candidates.LastPageIndex = static_cast<std::int16_t>((i - 1) / 10);
  }

  QLineEdit text1;
  FakeArea area;
  LookupBox box{text1, program, commands, area};
};

TEST_F(LookupBoxTest, TelexComposesEachKeyAndSpaceFinishesTheWord) {
  const char* const shown[] = {"v", "vi", "vie", "vi\xC3\xAA", "vi\xC3\xAAt", "vi\xE1\xBB\x87t"};
  std::string typed;
  for (int i = 0; i < 6; ++i) {
    typed += "vieetj"[i];
    Type(std::string_view("vieetj").substr(i, 1));
    EXPECT_EQ(text1.text(), Shown(shown[i])) << typed;
    EXPECT_EQ(text1.cursorPosition(), text1.text().size());
  }
  EXPECT_EQ(area.calls.back(), "FindReading(vieetj)");

  area.calls.clear();
  Press(Qt::Key_Space);
  EXPECT_EQ(text1.text(), Shown("vi\xE1\xBB\x87t "));
  EXPECT_EQ(program.KeyBuffer, u"");
  EXPECT_THAT(area.calls, IsEmpty());  // no lookup
  Type("nam");
  EXPECT_EQ(text1.text(), Shown("vi\xE1\xBB\x87t nam"));
  EXPECT_EQ(box.CommittedText(), SetTextOf(text::FromUtf8("vi\xE1\xBB\x87t "), program.letters));
}

TEST_F(LookupBoxTest, KeyBufferAfterKeySequences) {
  const struct {
    const char* name;
    std::vector<Key> keys;
    std::u16string keyBuffer;
    const char* shown;
  } cases[] = {
      {"trang",
       {{Qt::Key_T}, {Qt::Key_R}, {Qt::Key_A}, {Qt::Key_N}, {Qt::Key_G}},
       u"trang",
       "trang"},
      {"tosan rewritten",
       {{Qt::Key_T}, {Qt::Key_O}, {Qt::Key_S}, {Qt::Key_A}, {Qt::Key_N}},
       u"toans",
       "to\xC3\xA1n"},
      {"control A is a capital", {{Qt::Key_A, Qt::ControlModifier}}, u"A", "A"},
      {"shift A is small", {{Qt::Key_A, Qt::ShiftModifier}}, u"a", "a"},
      {"control C copies", {{Qt::Key_B}, {Qt::Key_C, Qt::ControlModifier}}, u"b", "b"},
      {"backspace drops a key",
       {{Qt::Key_B}, {Qt::Key_A}, {Qt::Key_S}, {Qt::Key_Backspace}},
       u"ba",
       "ba"},
      {"backspace keeps the only key", {{Qt::Key_B}, {Qt::Key_Backspace}}, u"b", ""},
      {"a digit disappears", {{Qt::Key_B}, {Qt::Key_A}, {Qt::Key_5}}, u"ba", "ba"},
      {"a system key adds nothing", {{Qt::Key_B}, {Qt::Key_Super_L}}, u"b", "b"},
      {"comma stays until rewritten", {{Qt::Key_B}, {Qt::Key_Comma}}, u"b", "b,"},
  };
  for (const auto& c : cases) {
    box.Empty();
    for (const Key& k : c.keys) Press(k.key, k.modifiers);
    EXPECT_EQ(program.KeyBuffer, c.keyBuffer) << c.name;
    EXPECT_EQ(text1.text(), Shown(c.shown)) << c.name;
  }
}

TEST_F(LookupBoxTest, CodeModesShowTheRawKeysAndFinishAsTelex) {
  area.items = {{"CangJieH", true}};
  Type("vieetj");
  EXPECT_EQ(text1.text(), QStringLiteral("vieetj"));
  EXPECT_EQ(area.calls.back(), "FindReading(vieetj)");
  Press(Qt::Key_Space);
  EXPECT_EQ(text1.text(), Shown("vi\xE1\xBB\x87t "));
}

TEST_F(LookupBoxTest, PinYinDigitIsAToneThatIsSearched) {
  area.items = {{"PinYin", true}};
  Type("luw");
  Press(Qt::Key_3);
  EXPECT_EQ(program.KeyBuffer, u"luw3");
  EXPECT_EQ(text1.text(), QStringLiteral("luw3"));
  EXPECT_EQ(area.calls.back(), "FindReading(lw3)");
  EXPECT_THAT(commands.calls, IsEmpty());  // no candidates shown: nothing chosen
}

TEST_F(LookupBoxTest, DigitChoosesTheCandidateOfThePageOnShow) {
  ShowCandidates({u"4E00", u"8D8A"});
  program.ShowInPopup = true;
  Type("vi");
  Press(Qt::Key_2);
  EXPECT_THAT(commands.calls, ElementsAre("ShowCharacterPage(8D8A)"));
  EXPECT_FALSE(program.ShowInPopup);
  EXPECT_FALSE(program.candidates.hasPage());
  EXPECT_EQ(text1.text(), Shown("vi"));

  commands.calls.clear();
  ShowCandidates({u"4E00"});
  Press(Qt::Key_5);  // names no candidate
  EXPECT_THAT(commands.calls, IsEmpty());
  EXPECT_TRUE(program.candidates.hasPage());
}

TEST_F(LookupBoxTest, PinYinDigitWithCandidatesChoosesAndIsSearched) {
  area.items = {{"PinYin", true}};
  Type("zhong");
  ShowCandidates({u"4E2D"});
  Press(Qt::Key_1);
  EXPECT_THAT(commands.calls, ElementsAre("ShowCharacterPage(4E2D)"));
  EXPECT_EQ(area.calls.back(), "FindReading(zhong1)");
}

TEST_F(LookupBoxTest, UpAndDownPageWhileThereArePages) {
  Press(Qt::Key_Down);
  EXPECT_THAT(area.calls, IsEmpty());
  ShowCandidates({u"4E00", u"4E01", u"4E02", u"4E03", u"4E04", u"4E05", u"4E06", u"4E07", u"4E08",
                  u"4E09", u"4E0A"});
  program.candidates.CandidatePages = {u"page0", u"page1"};
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);  // past the last page: nothing shown
  Press(Qt::Key_Up);
  Press(Qt::Key_Up);  // below the first: nothing shown
  EXPECT_THAT(area.calls, ElementsAre("WriteCandidatePage(page1)", "WriteCandidatePage(page0)"));
}

TEST_F(LookupBoxTest, EscapeEmptiesEverythingTypedEnterIsSwallowed) {
  QSignalSpy entered(&text1, &QLineEdit::returnPressed);
  Type("moot");
  Press(Qt::Key_Space);
  Type("hai");
  ShowCandidates({u"4E8C"});
  Press(Qt::Key_Return);
  EXPECT_EQ(entered.count(), 0);
  EXPECT_EQ(text1.text(), Shown("m\xC3\xB4t hai"));

  area.calls.clear();
  Press(Qt::Key_Escape);
  EXPECT_EQ(text1.text(), QString());
  EXPECT_EQ(program.KeyBuffer, u"");
  EXPECT_EQ(box.CommittedText(), u"");
  EXPECT_FALSE(program.candidates.hasPage());
  EXPECT_THAT(area.calls, ElementsAre("EmptyCountLine()", "WriteCandidatePage()"));

  area.calls.clear();
  Press(Qt::Key_Escape);  // an empty box: nothing
  EXPECT_THAT(area.calls, IsEmpty());
}

}  // namespace
}  // namespace tavrin::viet
