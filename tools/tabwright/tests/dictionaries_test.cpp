#include "tools/tabwright/dictionaries.h"

#include <gtest/gtest.h>

#include <sstream>

#include "ime/ime_table.h"
#include "text/cp1252.h"
#include "tools/tabwright/entry_line.h"

namespace tavrin::tabwright {
namespace {

using ime::EntryLayout;
using ime::ImeMode;

EditTable Table(const std::string& bytes, ImeMode mode) {
  std::istringstream in(bytes);
  return LoadEditTable(in, ime::EntryLayoutOf(mode));
}

std::string Code(int n) { return text::EncodeCp1252(ThuanMa(n)); }

ImportReport Import(EditTable& table, ImeMode mode, const std::string& source,
                    DictionaryFormat format, bool byWeight = false) {
  DictionaryImport import(table, mode);
  std::istringstream in(source);
  import.read(in, format, "source");
  return import.finish(byWeight);
}

// The characters the input method finds for a reading in what the table writes.
std::u16string Found(const EditTable& table, std::u16string_view reading) {
  ime::ImeTable read;
  ime::LoadTableLines(read, EditTableBytes(table));
  const auto entry = ime::FindEntry(read.TableIndex, reading);
  return entry ? EntryCharacters(read.TableLines[*entry], table.layout) : u"(not found)";
}

TEST(Dictionaries, ARimeDictionaryJoinsTheTableUnderTelexKeys) {
  EditTable table = Table("4EBA \r!" + Code(0) + "!ngwowif ", ImeMode::TelexNom);
  const ImportReport report = Import(table, ImeMode::TelexNom,
                                     "# Rime dictionary\n"
                                     "---\n"
                                     "name: nom\n"
                                     "columns:\n"
                                     "  - text\n"
                                     "  - code\n"
                                     "  - weight\n"
                                     "...\n"
                                     "# a comment\n"
                                     "\n"
                                     "\U0002029B\tngười\t10\n"
                                     "人\tngười\t50\n"
                                     "中\ttrung\n"
                                     "越南\tviệt nam\t5\n"
                                     "a line without columns\n"
                                     "字\ttu\tmuch\n"
                                     "\U00021A38\tchữ\t80\n",
                                     DictionaryFormat::Rime);
  EXPECT_EQ(Found(table, u"ngwowif"), u"人\U0002029B");
  EXPECT_EQ(Found(table, u"trung"), u"中");
  EXPECT_EQ(Found(table, u"chwx"), u"\U00021A38");
  EXPECT_EQ(report.pairsAdded, 3u);
  EXPECT_EQ(report.newReadings, 2u);
  EXPECT_EQ(report.newCharacters, 3u);
  EXPECT_EQ(report.count(SkipReason::AlreadyThere), 1u);
  EXPECT_EQ(report.count(SkipReason::Word), 1u);
  EXPECT_EQ(report.count(SkipReason::BadLine), 2u);
  EXPECT_EQ(report.badLines, (std::vector<std::string>{"source:15: a line without columns",
                                                       "source:16: 字\ttu\tmuch"}));
}

TEST(Dictionaries, RimeColumnsMayComeInAnotherOrder) {
  EditTable table = Table("", ImeMode::TelexHan);
  Import(table, ImeMode::TelexHan, "---\ncolumns:\n  - code\n  - text\n...\nnhaats\t一\n",
         DictionaryFormat::Rime);
  EXPECT_EQ(Found(table, u"nhaats"), u"一");
}

TEST(Dictionaries, AnIbusTableSourceGivesItsTableSection) {
  EditTable table = Table("", ImeMode::CangJieHan);
  const ImportReport report = Import(table, ImeMode::CangJieHan,
                                     "### a comment\n"
                                     "BEGIN_DEFINITION\n"
                                     "NAME = test\tx\n"
                                     "END_DEFINITION\n"
                                     "BEGIN_TABLE\n"
                                     "a\t日\t100\n"
                                     "ab\t明\t50\n"
                                     "ac\t\U00020000\t1\n"
                                     "END_TABLE\n"
                                     "BEGIN_GOUCI\n"
                                     "ad\t晶\n"
                                     "END_GOUCI\n",
                                     DictionaryFormat::Ibus);
  EXPECT_EQ(Found(table, u"a"), u"日");
  EXPECT_EQ(Found(table, u"ab"), u"明");
  EXPECT_EQ(report.count(SkipReason::Character), 1u);  // the four-digit layout holds no U+20000
  EXPECT_EQ(ReadingCount(table), 2u);
}

TEST(Dictionaries, PlainListsKeepTheSourceOrderOrTheWeights) {
  const std::string list = "甲\tgiaps\t1\n乙\tGiaps\t9\n丙\tgiaps\n乙\tgiaps\n";
  for (bool byWeight : {false, true}) {
    EditTable table = Table("", ImeMode::TelexHan);
    const ImportReport report =
        Import(table, ImeMode::TelexHan, list, DictionaryFormat::Tsv, byWeight);
    EXPECT_EQ(Found(table, u"giaps"), byWeight ? u"乙甲丙" : u"甲乙丙");
    EXPECT_EQ(report.count(SkipReason::AlreadyThere), 1u);
  }
}

TEST(Dictionaries, ReadingsBecomeTheKeysTheCandidateWindowSearches) {
  const struct {
    ImeMode mode;
    std::string reading;
    std::u16string key;  // empty: skipped as a reading the table cannot store
  } cases[] = {
      {ImeMode::TelexNom, "người", u"ngwowif"},      {ImeMode::TelexNom, "Trường", u"trwowngf"},
      {ImeMode::TelexNom, "truwowngf", u"trwowngf"},  // Telex keys stay keys
      {ImeMode::PinYinHan, "zhōng", u"zhong1"},      {ImeMode::PinYinHan, "zhong1", u"zhong1"},
      {ImeMode::TelexNom, "abcdefghijklm", u""},     {ImeMode::TelexNom, "ß", u""},
  };
  for (const auto& c : cases) {
    EditTable table = Table("", c.mode);
    const ImportReport report =
        Import(table, c.mode, "中\t" + c.reading + "\n", DictionaryFormat::Tsv);
    const auto items = ime::IndexItems(table.IndexLine);
    EXPECT_EQ(items.empty() ? u"" : items.front().reading, c.key) << c.reading;
    EXPECT_EQ(report.count(SkipReason::Reading), c.key.empty() ? 1u : 0u) << c.reading;
  }
}

TEST(Dictionaries, WhatDoesNotFitIsCountedNotDropped) {
  // A reading with 100 characters (U+4E00 to U+4E63) takes one more; a table with 9000 readings
  // takes no new one.
  std::string line;
  for (char32_t cp = 0x4E00; cp < 0x4E00 + 100; ++cp) line += text::EncodeCp1252(ime::CodeText(cp));
  std::string bytes;
  std::string index = "!";
  for (int n = 0; n < 9000; ++n) {
    bytes += (n == 0 ? line : "4E00") + "\r";
    index += Code(n) + "!r" + std::to_string(n) + " ";
  }
  EditTable table = Table(bytes + index, ImeMode::TelexHan);
  const ImportReport report =
      Import(table, ImeMode::TelexHan, "乾\tr0\n亂\tr0\n了\tr0\n人\tnew\n", DictionaryFormat::Tsv);
  EXPECT_EQ(report.pairsAdded, 1u);
  EXPECT_EQ(report.count(SkipReason::ReadingFull), 2u);
  EXPECT_EQ(report.count(SkipReason::TableFull), 1u);
  EXPECT_EQ(Found(table, u"r0").size(), 101u);
  EXPECT_EQ(Found(table, u"r0").back(), u'乾');
}

TEST(Dictionaries, AnExportedTableImportsBackTheSame) {
  EditTable table = Table("4EBA 2029B\r4E2D \r!" + Code(0) + "!ngwowif " + Code(1) + "!trung ",
                          ImeMode::TelexNom);
  const std::string tsv = ExportTable(table, DictionaryFormat::Tsv, "telenomu");
  EXPECT_EQ(tsv, "人\tngwowif\n\U0002029B\tngwowif\n中\ttrung\n");
  const std::string rime = ExportTable(table, DictionaryFormat::Rime, "telenomu");
  EXPECT_TRUE(rime.starts_with("# Rime dictionary\n---\nname: telenomu\n"));

  for (auto [format, text] :
       {std::pair{DictionaryFormat::Tsv, tsv}, {DictionaryFormat::Rime, rime}}) {
    EditTable copy = Table("", ImeMode::TelexNom);
    Import(copy, ImeMode::TelexNom, text, format);
    EXPECT_EQ(EditTableBytes(copy), EditTableBytes(table));
  }
}

TEST(Dictionaries, TheFormatIsGuessedFromTheNameOrTheHead) {
  EXPECT_EQ(GuessDictionaryFormat("nom.dict.yaml", ""), DictionaryFormat::Rime);
  EXPECT_EQ(GuessDictionaryFormat("x.txt", "# x\nBEGIN_DEFINITION\n"), DictionaryFormat::Ibus);
  EXPECT_EQ(GuessDictionaryFormat("x.txt", "中\ttrung\n"), DictionaryFormat::Tsv);
  EXPECT_EQ(ParseDictionaryFormat("ibus"), DictionaryFormat::Ibus);
  EXPECT_EQ(ParseDictionaryFormat("csv"), std::nullopt);
}

}  // namespace
}  // namespace tavrin::tabwright
