#include "ime/table_format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ime/ime_table.h"
#include "text/cp1252.h"
#include "text/u16.h"

namespace tavrin::ime {
namespace {

using ::testing::ElementsAre;

TEST(EntryCode, DecodesTheMainProgramsForm) {
  EXPECT_EQ(DecodeEntryCode(0x22, 0x22), 0);
  EXPECT_EQ(DecodeEntryCode(0x22, 0x23), 1);
  EXPECT_EQ(DecodeEntryCode(0x23, 0x22), 96);
  EXPECT_EQ(DecodeEntryCode(0x23, 0x23), 97);
  // Characters count by their byte in the 8-bit code page: the euro sign is byte 0x80.
  EXPECT_EQ(DecodeEntryCode(0x22, u'€'), 0x80 - 34);
}

TEST(EntryCode, EncodesEveryEntryWithoutSeparatorsAndDecodesBack) {
  for (int n = 0; n <= kMaxEntries; ++n) {
    const std::u16string code = EncodeEntryCode(n);
    ASSERT_EQ(code.size(), 2u);
    for (char16_t ch : code) {
      const unsigned char byte = text::Cp1252Byte(ch);
      ASSERT_TRUE(byte != '!' && byte != ' ' && byte != '\r' && byte != '\n') << n;
      ASSERT_EQ(text::Cp1252Char(byte), ch) << n;
    }
    ASSERT_EQ(DecodeEntryCode(code[0], code[1]), n);
  }
}

TEST(EntryLine, ParsesBothLayouts) {
  EXPECT_THAT(ParseEntryLine(u"4E004e8C", EntryLayout::FourDigit), ElementsAre(u"4E00", u"4e8C"));
  EXPECT_THAT(ParseEntryLine(u"4E00 2A6D64E8C ", EntryLayout::FiveChar),
              ElementsAre(u"4E00", u"2A6D6", u"4E8C"));
  // A shorter last group is read as the candidate window reads it, or left out.
  EXPECT_THAT(ParseEntryLine(u"4E004E8", EntryLayout::FourDigit), ElementsAre(u"4E00", u"4E8"));
  EXPECT_THAT(ParseEntryLine(u"4E004E8", EntryLayout::FourDigit, true), ElementsAre(u"4E00"));
  EXPECT_THAT(ParseEntryLine(u"   ", EntryLayout::FiveChar), ElementsAre());
  EXPECT_THAT(ParseEntryLine(u"", EntryLayout::FourDigit), ElementsAre());
}

TEST(EntryLine, CodesAndCodePoints) {
  EXPECT_EQ(CodePointOf(u"4e8c"), 0x4E8Cu);
  EXPECT_EQ(CodePointOf(u"FFFF"), 0xFFFFu);  // not read as a negative number
  EXPECT_EQ(CodePointOf(u"2A6D6"), 0x2A6D6u);
  EXPECT_EQ(CodePointOf(u""), std::nullopt);
  EXPECT_EQ(CodePointOf(u"4E 0"), std::nullopt);
  EXPECT_EQ(CodePointOf(u"110000"), std::nullopt);
  EXPECT_EQ(CharacterOfCode(u"4e00"), u"\u4e00");
  EXPECT_EQ(CharacterOfCode(u"2A6D6"), u"\U0002A6D6");
  EXPECT_EQ(CharacterOfCode(u"D800"), u"");
  EXPECT_EQ(CharacterOfCode(u"xyz"), u"");
  EXPECT_EQ(CodeText(0x3400), u"3400");
  EXPECT_EQ(CodeText(0xA1), u"00A1");
  EXPECT_EQ(CodeText(0x2A6D6), u"2A6D6");
}

TEST(EntryLine, FormatsEachLayout) {
  EXPECT_EQ(FormatEntryLine({0x4E00, 0x4E8C}, EntryLayout::FourDigit), u"4E004E8C");
  EXPECT_EQ(FormatEntryLine({0x4E00, 0x2A6D6}, EntryLayout::FiveChar), u"4E00 2A6D6");
  EXPECT_EQ(FormatEntryLine({0x4E00, 0x2A6D6}, EntryLayout::FourDigit), std::nullopt);
  EXPECT_EQ(FormatEntryLine({}, EntryLayout::FiveChar), u"");
}

TEST(EntryLine, LayoutOfEachMode) {
  EXPECT_EQ(EntryLayoutOf(ImeMode::TelexHan), EntryLayout::FourDigit);
  EXPECT_EQ(EntryLayoutOf(ImeMode::TelexNom), EntryLayout::FiveChar);
  EXPECT_EQ(EntryLayoutOf(ImeMode::CangJieHan), EntryLayout::FourDigit);
  EXPECT_EQ(EntryLayoutOf(ImeMode::CangJieNom), EntryLayout::FiveChar);
  EXPECT_EQ(EntryLayoutOf(ImeMode::PinYinHan), EntryLayout::FourDigit);
}

TEST(TableWriter, WritesLinesAndIndex) {
  const TableBytes table = FormatImeTable({{u"nhaats", {0x4E00, 0x58F9}}, {u"vieetj", {0x8D8A}}},
                                          EntryLayout::FourDigit);
  ASSERT_EQ(table.error, "");
  EXPECT_EQ(table.bytes, "4E0058F9\r\n8D8A\r\n!\"\"!nhaats \"#!vieetj \r\n");
}

TEST(TableWriter, RoundTripsThroughTheLoader) {
  std::vector<TableEntry> entries;
  for (int n = 0; n < kMaxEntries; ++n) {
    std::u16string reading = u"r" + std::u16string(1, u'a' + n % 26);
    for (int rest = n / 26; rest > 0; rest /= 26) reading.push_back(u'a' + rest % 26);
    entries.push_back({reading, {static_cast<char32_t>(0x4E00 + n % 100), 0x20000u + n}});
  }
  entries.back().reading = u"abcdefghijkl";  // 12 characters
  const TableBytes written = FormatImeTable(entries, EntryLayout::FiveChar);
  ASSERT_EQ(written.error, "");

  ImeTable table;
  const LoadReport report = LoadTableLines(table, written.bytes);
  EXPECT_TRUE(report.ok());
  EXPECT_TRUE(report.hasIndexLine);
  for (int n = 0; n < kMaxEntries; ++n) {
    const auto entry = FindEntry(table.TableIndex, entries[n].reading);
    ASSERT_EQ(entry, n) << text::ToUtf8(entries[n].reading);
    std::vector<char32_t> read;
    for (const auto& code : ParseEntryLine(table.TableLines[*entry], EntryLayout::FiveChar)) {
      read.push_back(CodePointOf(code).value_or(0));
    }
    ASSERT_EQ(read, entries[n].codePoints);
  }
}

TEST(TableWriter, RefusesWhatCannotBeRead) {
  const auto error = [](std::vector<TableEntry> entries, EntryLayout layout) {
    return FormatImeTable(entries, layout).error;
  };
  EXPECT_NE(error({{u"abcdefghijklm", {0x4E00}}}, EntryLayout::FourDigit), "");  // 13 characters
  EXPECT_NE(error({{u"Nhaats", {0x4E00}}}, EntryLayout::FourDigit), "");
  EXPECT_NE(error({{u"a b", {0x4E00}}}, EntryLayout::FourDigit), "");
  EXPECT_NE(error({{u"a!", {0x4E00}}}, EntryLayout::FourDigit), "");
  EXPECT_NE(error({{u"a", {0x4E00}}, {u"a", {0x4E01}}}, EntryLayout::FourDigit), "");
  EXPECT_NE(error({{u"a", {0x2A6D6}}}, EntryLayout::FourDigit), "");
  EXPECT_NE(error(std::vector<TableEntry>(kMaxEntries + 1), EntryLayout::FourDigit), "");
  EXPECT_EQ(error({{u"a", {0x2A6D6}}}, EntryLayout::FiveChar), "");
}

}  // namespace
}  // namespace tavrin::ime
