#include "tools/tabwright/entry_line.h"

#include <gtest/gtest.h>

namespace tavrin::tabwright {
namespace {

using ime::EntryLayout;

struct BuildCase {
  std::u16string box;
  EntryLayout layout;
  std::u16string CodeText;
  EntryRefusal refusal = EntryRefusal::None;
};

class BuildEntryLineTest : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BuildEntryLineTest, WritesTheBoxInTheTablesLayout) {
  const BuiltEntry built = BuildEntryLine(GetParam().box, GetParam().layout);
  EXPECT_EQ(built.CodeText, GetParam().CodeText);
  EXPECT_EQ(built.refusal, GetParam().refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildEntryLineTest,
    ::testing::Values(
        BuildCase{u"中二", EntryLayout::FourDigit, u"4E2D4E8C"},
        BuildCase{u"中\U0002A6D6二", EntryLayout::FiveChar, u"4E2D 2A6D64E8C "},
        // Line breaks, spaces, Latin and Vietnamese letters and punctuation are dropped; U+2328
        // is the last unit dropped, U+2329 the first kept.
        BuildCase{u"中 a\r\nb,ư.\u2328\u2329", EntryLayout::FourDigit, u"4E2D2329"},
        // Lone surrogates, high or low, are no character.
        BuildCase{u"\xD840中\xDC00", EntryLayout::FiveChar, u"4E2D "},
        BuildCase{u"中\xD840", EntryLayout::FourDigit, u"4E2D"},
        BuildCase{u"abc", EntryLayout::FourDigit, u""},
        BuildCase{u"中\U0002A6D6", EntryLayout::FourDigit, u"", EntryRefusal::Supplementary},
        BuildCase{std::u16string(101, u'中'), EntryLayout::FourDigit,
                  [] {
                    std::u16string line;
                    for (int i = 0; i < 101; ++i) line += u"4E2D";
                    return line;
                  }()},
        BuildCase{std::u16string(102, u'中'), EntryLayout::FourDigit, u"", EntryRefusal::TooMany}));

TEST(EntryLine, SurrogatePairsAndCodesTurnIntoEachOther) {
  EXPECT_EQ(SurogateToUni(0xD869, 0xDED6), u"2A6D6");
  EXPECT_EQ(SurogateToUni(0xD800, 0xDC00), u"10000");
  EXPECT_EQ(HexToSurrogate(u"2a6d6"), u"\U0002A6D6");
  EXPECT_EQ(HexToSurrogate(u"4E00"), u"");  // one unit, no pair
  EXPECT_EQ(BuildEntryLine(u"\U0002A6D6", EntryLayout::FourDigit).firstUnfit, 0x2A6D6u);
}

TEST(EntryLine, ShowsTheCharactersOfALineInOrder) {
  EXPECT_EQ(EntryCharacters(u"4E2D 2A6D64E8C ", EntryLayout::FiveChar), u"中\U0002A6D6二");
  EXPECT_EQ(EntryCharacters(u"4e2d4E8C", EntryLayout::FourDigit), u"中二");
  EXPECT_EQ(EntryCharacters(u"ZZZZ4E2DD800", EntryLayout::FourDigit), u"中");
  EXPECT_EQ(EntryCharacters(u"    ", EntryLayout::FourDigit), u"");
}

}  // namespace
}  // namespace tavrin::tabwright
