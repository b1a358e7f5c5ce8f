#include "viet/typing.h"

#include <gtest/gtest.h>

#include "text/u16.h"
#include "viet/compose.h"

namespace tavrin::viet {
namespace {

TEST(TypedKeys, TypesEachLetterWithTheToneLast) {
  LetterTables letters;
  BuildLetterTables(letters, kSetVietWareX);
  const struct {
    const char* word;
    std::u16string keys;
  } cases[] = {{"vi\xE1\xBB\x87t", u"vieetj"},
               {"\xC4\x91\xC6\xB0\xE1\xBB\x9Dng", u"dduwowngf"},
               {"Vi\xE1\xBB\x86T", u"ViEETJ"},
               {"nh\xE1\xBA\xA5t", u"nhaats"},
               {"ho\xC3\xA0", u"hoaf"},
               {"nh\xC6\xB0", u"nhuw"},
               {"abc", u"abc"}};
  for (const auto& c : cases) {
    const std::u16string word = text::FromUtf8(c.word);
    EXPECT_EQ(TypedKeys(word, letters), c.keys) << c.word;
  }
}

// What a user types composes back to the word, for words with the mark where the old-style
// placement puts it.
TEST(TypedKeys, ComposesBackToTheWord) {
  LetterTables letters;
  BuildLetterTables(letters, kSetVietWareX);
  for (const char* utf8 : {"ti\xE1\xBA\xBFng", "m\xC6\xB0\xE1\xBB\x9Di",
                           "h\xC3\xB2"
                           "a",
                           "qu\xC3\xBD", "gi\xC3\xA1", "th\xE1\xBB\xA7y"}) {
    const std::u16string word = text::FromUtf8(utf8);
    EXPECT_EQ(KeysToUnicode(PlaceToneKey(TypedKeys(word, letters), false), letters), word) << utf8;
  }
}

TEST(SetTextOf, WritesTheLettersOfTheWorkingSet) {
  LetterTables letters;
  BuildLetterTables(letters, kSetTcvn3);
  EXPECT_EQ(SetTextOf(u"TVX Th\u00E2u nh\u1EADp ph\u00E1p : Telex ch\u1EEF H\u00E1n", letters),
            u"TVX Th\u00A9u nh\u00CBp ph\u00B8p : Telex ch\u00F7 H\u00B8n");
  BuildLetterTables(letters, kSetVniWin);
  EXPECT_EQ(SetTextOf(u"\u01B0\u01A1", letters), u"\u00F6\u00F4");
}

}  // namespace
}  // namespace tavrin::viet
