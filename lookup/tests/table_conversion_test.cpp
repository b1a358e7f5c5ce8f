#include "lookup/table_conversion.h"

#include <gtest/gtest.h>

namespace tavrin::lookup {
namespace {

// 19968 (4E00) -> 131072 (20000), 20108 (4E8C) -> 20320 (4F60), 1234 -> 40845 (9F8D).
constexpr char16_t kMap[] = u"19968:131072/20108:20320/1234:40845/";

TEST(MappedCodePoint, FindsOnlyWholeEntries) {
  EXPECT_EQ(MappedCodePoint(kMap, 19968), char32_t(131072));
  EXPECT_EQ(MappedCodePoint(kMap, 20108), char32_t(20320));
  EXPECT_EQ(MappedCodePoint(kMap, 1234), char32_t(40845));  // shorter than five digits
  EXPECT_EQ(MappedCodePoint(kMap, 9968), std::nullopt);     // the tail of 19968
  EXPECT_EQ(MappedCodePoint(kMap, 108), std::nullopt);
  EXPECT_EQ(MappedCodePoint(u"5:/", 5), std::nullopt);  // an entry without its new code
}

TEST(ConvertedCode, WritesTheFiveCharacterLayout) {
  EXPECT_EQ(ConvertedCode(kMap, u"4E00"), u"20000");
  EXPECT_EQ(ConvertedCode(kMap, u"4E8C"), u"4F60 ");
  EXPECT_EQ(ConvertedCode(kMap, u"04D2"), u"9F8D ");
  EXPECT_EQ(ConvertedCode(kMap, u"5000"), u"5000 ");               // not in the map: kept
  EXPECT_EQ(ConvertedCode(u"20480:1200000/", u"5000"), u"5000 ");  // beyond five digits: kept
  EXPECT_EQ(ConvertedCode(u"20480:65/", u"5000"), u"0041 ");
}

TEST(ConvertTable, OneLinePerIndexItemThenTheIndexLine) {
  const auto table = ConvertTable("4E004E8C\r\n5000\r\n!\"\"!a \"#!b \r\nafter\r\n", kMap);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->bytes, "200004F60 \r\n5000 \r\n!\"\"!a \"#!b \r\n");
  EXPECT_EQ(table->indexLine, u"!\"\"!a \"#!b ");
}

TEST(ConvertTable, IndexWithoutClosingSpaceAndMoreItemsThanLines) {
  const auto table = ConvertTable("4E00\r!\"\"!a \"#!b \"$!c", kMap);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->bytes, "20000\r\n\r\n\r\n!\"\"!a \"#!b \"$!c\r\n");
}

TEST(ConvertTable, NothingWithoutAnIndexLine) {
  EXPECT_FALSE(ConvertTable("4E00\r\n4E8C\r\n", kMap));
  EXPECT_FALSE(ConvertTable("", kMap));
}

}  // namespace
}  // namespace tavrin::lookup
