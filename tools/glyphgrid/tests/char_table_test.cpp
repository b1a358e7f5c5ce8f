#include "tools/glyphgrid/char_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrin::glyphgrid {
namespace {

// The text holds part (HasSubstr takes no UTF-16 text).
MATCHER_P(HasText, part, "") {
  return std::u16string_view(arg).find(std::u16string_view(part)) != std::u16string_view::npos;
}

using ::testing::ElementsAre;

constexpr char16_t kCellHead[] = u"<TD><P ALIGN=\"CENTER\"><FONT SIZE=2 COLOR=\"#ff0000\">";

std::u16string Cell(std::u16string_view label, std::u16string_view character) {
  return kCellHead + std::u16string(label) + u"<BR></FONT><FONT SIZE=5  COLOR=\"#0000ff\">" +
         std::u16string(character) + u"</FONT></P></TD>";
}

// The rows of a table body, each as the cells' labels it holds.
std::vector<std::vector<std::u16string>> RowLabels(const std::u16string& body) {
  std::vector<std::vector<std::u16string>> rows;
  for (std::size_t row = body.find(u"<TR>"); row != std::u16string::npos;
       row = body.find(u"<TR>", row + 1)) {
    const std::size_t end = body.find(u"</TR>", row);
    rows.emplace_back();
    for (std::size_t cell = body.find(kCellHead, row); cell < end;
         cell = body.find(kCellHead, cell + 1)) {
      const std::size_t label = cell + std::u16string_view(kCellHead).size();
      rows.back().push_back(body.substr(label, body.find(u"<BR>", label) - label));
    }
  }
  return rows;
}

std::vector<std::u16string> Labels(std::int32_t from, int count) {
  std::vector<std::u16string> labels;
  for (int i = 0; i < count; ++i) labels.push_back(CodeLabel(from + i));
  return labels;
}

TEST(TableBodyOf, FirstPageIsFourRowsOfEightFrom32) {
  const std::u16string body = TableBodyOf(u"Lotusbrush", 32);
  EXPECT_EQ(body.substr(0, body.find(u"<TR>")),
            u"<FONT FACE=\"Lotusbrush\" SIZE=3 COLOR=\"#0000ff\"><TABLE  BORDER SIZE=2 "
            u"CELLSPACING=1 BORDERCOLOR=\"#000000\" CELLPADDING=7 WIDTH=200>\r\n");
  EXPECT_THAT(RowLabels(body),
              ElementsAre(Labels(32, 8), Labels(40, 8), Labels(48, 8), Labels(56, 8)));
  EXPECT_EQ(RowLabels(body)[0][0], u"00032");
  EXPECT_THAT(body, HasText(u"</TR>\r\n</TABLE></FONT>\r\n"));
  EXPECT_TRUE(body.ends_with(u"</TR>\r\n</TABLE></FONT>\r\n"));
}

TEST(TableBodyOf, CellHoldsLabelAndCharacter) {
  EXPECT_THAT(TableBodyOf(u"Lotusink", 19968), HasText(u"<TR>\r\n" + Cell(u"19968", u"一")));
  // Characters HTML would read as markup are written as their entities, so they show.
  const std::u16string ascii = TableBodyOf(u"Lotusink", 32);
  EXPECT_THAT(ascii, HasText(Cell(u"00060", u"&lt;")));
  EXPECT_THAT(ascii, HasText(Cell(u"00038", u"&amp;")));
  EXPECT_THAT(TableBodyOf(u"A\"B", 32), HasText(u"FACE=\"A&quot;B\""));
}

TEST(TableBodyOf, CharactersBeyondFfffAreWholeSurrogatePairs) {
  const std::u16string body = TableBodyOf(u"Lotusink", 65520);
  EXPECT_THAT(body, HasText(Cell(u"65535", u"\uFFFF") + u"</TR>\r\n<TR>\r\n" +
                            Cell(u"65536", u"\U00010000")));
  EXPECT_THAT(TableBodyOf(u"Lotusink", 0x2029B), HasText(Cell(u"131739", u"\U0002029B")));
  // Surrogate codes themselves go in as single units, as every code of the first plane.
  EXPECT_THAT(TableBodyOf(u"Lotusink", 0xD800), HasText(Cell(u"55296", u"\xD800")));
}

TEST(TableBodyOf, RowsStopAtTheLastCodePoint) {
  const auto lastSixteen = RowLabels(TableBodyOf(u"Lotusink", kLastCode + 1 - 16));
  EXPECT_THAT(lastSixteen, ElementsAre(Labels(kLastCode - 15, 8), Labels(kLastCode - 7, 8),
                                       ElementsAre(), ElementsAre()));
  EXPECT_EQ(lastSixteen[1].back(), u"1114111");
  EXPECT_THAT(RowLabels(TableBodyOf(u"Lotusink", kLastCode + 1)),
              ElementsAre(ElementsAre(), ElementsAre(), ElementsAre(), ElementsAre()));
  EXPECT_THAT(TableBodyOf(u"Lotusink", kLastCode + 1),
              HasText(u"<TR>\r\n</TR>\r\n<TR>\r\n</TR>\r\n"));
}

TEST(CodeLabel, IsPaddedToFiveDigits) {
  const std::pair<std::int32_t, std::u16string_view> cases[] = {
      {32, u"00032"},    {128, u"00128"},   {1000, u"01000"},
      {19968, u"19968"}, {65535, u"65535"}, {131072, u"131072"},
  };
  for (const auto& [code, label] : cases) EXPECT_EQ(CodeLabel(code), label) << code;
}

TEST(StartCodeOf, ReadsDecimalOrHexRoundsHalfToEvenAndClamps) {
  const std::pair<std::u16string_view, std::int32_t> cases[] = {
      {u"&H4E00", 19968},
      {u"&h4e00", 19968},
      {u"19968", 19968},
      {u"  1000", 1000},
      {u"40abc", 40},
      {u"1e3", 1000},
      {u"100.5", 100},
      {u"101.5", 102},
      {u"100.4", 100},
      {u"5", 32},
      {u"-5", 32},
      {u"31.5", 32},
      {u"abc", 32},
      {u"", 32},
      {u"&H", 32},
      {u"inf", 32},
      {u"nan", 32},
      {u"&H20000", 0x20000},
      {u"65536", 65536},
      {u"1114112", 0x110000},  // a page past the last is allowed
      {u"1114113", 0x10FFE0},
      {u"99999999999", 0x10FFE0},
      {u"&HFFFFFFFF", 0x10FFE0},
  };
  for (const auto& [typed, start] : cases) {
    EXPECT_EQ(StartCodeOf(typed), start) << std::string(typed.begin(), typed.end());
  }
}

TEST(NextStart, PagesByThirtyTwoWithinTheClamps) {
  EXPECT_EQ(NextStart(32), 64);
  EXPECT_EQ(NextStart(65504), 65536);
  EXPECT_EQ(NextStart(0x10FFE0), 0x110000);
  EXPECT_EQ(NextStart(0x110000), 0x10FFE0);
  EXPECT_EQ(PreviousStart(64), 32);
  EXPECT_EQ(PreviousStart(40), 32);
  EXPECT_EQ(PreviousStart(32), 32);
  EXPECT_EQ(PreviousStart(0x110000), 0x10FFE0);
}

}  // namespace
}  // namespace tavrin::glyphgrid
