#include "viet/lookup_box_keys.h"

#include <gtest/gtest.h>

#include "text/u16.h"
#include "viet/typing.h"

namespace tavrin::viet {
namespace {

using enum LookupBoxKeyAction;

constexpr int kShift = kLookupBoxShift, kControl = kLookupBoxControl, kAlt = kLookupBoxAlt;

struct RuleCase {
  const char* name;
  int key;
  int modifiers;
  LookupBoxKeyContext context;
  LookupBoxKeyAction action;
};

TEST(LookupBoxKeyRule, TakesTheFirstRuleThatMatches) {
  const LookupBoxKeyContext typing{.boxLength = 3, .keyCount = 3, .hasPages = true};
  const LookupBoxKeyContext empty{};
  const LookupBoxKeyContext oneKey{.boxLength = 1, .keyCount = 1, .hasPages = true};
  const LookupBoxKeyContext pinYin{.boxLength = 3, .keyCount = 3, .pinYinChecked = true};
  const RuleCase cases[] = {
      {"control C copies", 'C', kControl, typing, Nothing},
      {"control shift C is a capital", 'C', kControl | kShift, typing, AppendLetter},
      {"escape empties a box with text", 27, 0, typing, EmptyBox},
      {"escape on an empty box", 27, 0, empty, Nothing},
      {"down pages", 40, 0, typing, NextPage},
      {"down without pages", 40, 0, empty, Nothing},
      {"up pages", 38, 0, typing, PreviousPage},
      {"backspace drops a key", 8, 0, typing, DropLastKey},
      {"backspace keeps the one key", 8, 0, oneKey, Nothing},
      {"backspace with one character shown", 8, 0, {.boxLength = 1, .keyCount = 3}, Nothing},
      {"comma", 188, 0, typing, Nothing},
      {"full stop", 190, 0, typing, Nothing},
      {"space finishes the word", 32, 0, typing, FinishWord},
      {"letter", 'A', 0, typing, AppendLetter},
      {"letter with alt", 'Z', kAlt, empty, AppendLetter},
      {"system key", 91, 0, typing, Nothing},
      {"keypad 1", 97, kControl, typing, Nothing},
      {"digit hides itself", '5', 0, typing, HideDigit},
      {"tone digit in PinYin", '5', 0, pinYin, AppendToneDigit},
      {"enter", 13, 0, typing, Nothing},
  };
  for (const RuleCase& c : cases) {
    EXPECT_EQ(LookupBoxKeyRule(c.key, c.modifiers, c.context), c.action) << c.name;
  }
}

TEST(LookupBoxDigitPlace, ChoosesAPlaceUnlessPinYinTakesTheTone) {
  EXPECT_EQ(LookupBoxDigitPlace('1', false, false), 0);
  EXPECT_EQ(LookupBoxDigitPlace('9', false, true), 8);
  EXPECT_EQ(LookupBoxDigitPlace('0', false, true), 9);
  EXPECT_EQ(LookupBoxDigitPlace('3', true, true), 2);  // a PinYin digit picks while pages show
  EXPECT_EQ(LookupBoxDigitPlace('3', true, false), std::nullopt);
  EXPECT_EQ(LookupBoxDigitPlace('A', false, true), std::nullopt);
}

TEST(KeysWithLetter, SmallLettersCapitalsWithControlAloneTonesLast) {
  const struct {
    std::u16string keys;
    int key;
    int modifiers;
    bool telex;
    std::u16string after;
  } cases[] = {
      {u"", 'A', kControl, true, u"A"},
      {u"", 'A', kShift, true, u"a"},
      {u"", 'A', kControl | kShift, true, u"a"},
      {u"tosa", 'N', 0, true, u"toans"},
      {u"tran", 'G', 0, true, u"trang"},
      {u"tosa", 'N', 0, false, u"tosan"},  // codes are kept as typed
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeysWithLetter(c.keys, c.key, c.modifiers, c.telex), c.after)
        << text::ToUtf8(c.keys) << " + " << char(c.key);
  }
}

TEST(TypedWord, ComposedInTelexRawOtherwise) {
  LetterTables letters;
  BuildLetterTables(letters, kSetVietWareX);
  const std::u16string viet = SetTextOf(text::FromUtf8("vi\xE1\xBB\x87t"), letters);
  EXPECT_EQ(TypedWord(u"vieetj", true, false, letters), viet);
  EXPECT_EQ(TypedWord(u"vieetj", false, false, letters), u"vieetj");
  EXPECT_EQ(ComposedWord(u"vieetj", false, letters), viet);
}

TEST(PinYinReading, SmallLettersUwAsWTonesLast) {
  EXPECT_EQ(PinYinReading(u"ZHONG1"), u"zhong1");
  EXPECT_EQ(PinYinReading(u"Luw3"), u"lw3");
}

}  // namespace
}  // namespace tavrin::viet
