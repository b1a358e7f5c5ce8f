// Checks on the data files generated into the program directory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ime/data_files.h"
#include "ime/ime_table.h"
#include "ime/search_key.h"
#include "text/u16.h"

namespace tavrin::ime {
namespace {

const std::filesystem::path kProgramDir = TAVRIN_PROGRAM_DIR;

struct Expected {
  ImeMode mode;
  std::u16string keys;
  char32_t character;
};

std::vector<char32_t> Candidates(ImeMode mode, std::u16string_view keys) {
  ImeTable table;
  EXPECT_TRUE(LoadImeTable(table, kProgramDir, TableFileOf(mode), false).ok());
  const auto entry = FindEntry(table.TableIndex, CandidateSearchKey(keys));
  std::vector<char32_t> found;
  if (!entry) return found;
  for (const auto& code : ParseEntryLine(table.TableLines[*entry], EntryLayoutOf(mode))) {
    found.push_back(CodePointOf(code).value_or(0));
  }
  return found;
}

class WellKnownReadings : public ::testing::TestWithParam<Expected> {};

TEST_P(WellKnownReadings, AmongTheFirstCandidates) {
  const auto found = Candidates(GetParam().mode, GetParam().keys);
  const auto at = std::find(found.begin(), found.end(), GetParam().character);
  ASSERT_NE(at, found.end());
  EXPECT_LT(at - found.begin(), 5);
}

INSTANTIATE_TEST_SUITE_P(Readings, WellKnownReadings,
                         ::testing::Values(Expected{ImeMode::TelexHan, u"nhaats", U'一'},
                                           Expected{ImeMode::TelexHan, u"vieejt", U'越'},
                                           Expected{ImeMode::TelexHan, u"truwowngf", U'長'},
                                           Expected{ImeMode::TelexHan, u"nhaan", U'人'},
                                           Expected{ImeMode::TelexHan, u"quoocs", U'國'},
                                           Expected{ImeMode::PinYinHan, u"zhong1", U'中'},
                                           Expected{ImeMode::PinYinHan, u"ren2", U'人'},
                                           Expected{ImeMode::CangJieHan, u"l", U'中'},
                                           Expected{ImeMode::CangJieHan, u"m", U'一'},
                                           Expected{ImeMode::TelexNom, u"nguwowif", U'𠊛'},
                                           Expected{ImeMode::TelexNom, u"chuwx", U'𡨸'}));

TEST(ShippedTables, LoadCompletelyAndEveryIndexItemHasItsLine) {
  for (ImeMode mode : {ImeMode::TelexHan, ImeMode::TelexNom, ImeMode::CangJieHan,
                       ImeMode::CangJieNom, ImeMode::PinYinHan}) {
    SCOPED_TRACE(std::string(TableFileOf(mode)));
    ImeTable table;
    const LoadReport report =
        LoadImeTable(table, kProgramDir, TableFileOf(mode), mode == ImeMode::TelexNom);
    ASSERT_TRUE(report.ok());
    ASSERT_TRUE(report.hasIndexLine);
    EXPECT_FALSE(table.Big5UniLine1.empty());
    EXPECT_FALSE(table.Big5UniLine2.empty());
    EXPECT_FALSE(table.Big5UniLine3.empty());
    EXPECT_FALSE(table.PhienLine.empty());

    // Every item finds its own entry, whose line holds candidates; the items cover the index.
    const std::vector<IndexItem> items = IndexItems(table.TableIndex);
    std::size_t itemChars = 1;
    for (const IndexItem& item : items) {
      ASSERT_EQ(FindEntry(table.TableIndex, item.reading), item.entry)
          << text::ToUtf8(item.reading);
      ASSERT_EQ(CandidateSearchKey(item.reading), item.reading);
      const auto codes = ParseEntryLine(table.TableLines[item.entry], EntryLayoutOf(mode));
      ASSERT_FALSE(codes.empty());
      for (const auto& code : codes)
        ASSERT_TRUE(CodePointOf(code).has_value()) << text::ToUtf8(code);
      itemChars += 4 + item.reading.size();
    }
    EXPECT_EQ(itemChars, table.TableIndex.size());
    EXPECT_GT(items.size(), 300u);
    EXPECT_TRUE(table.TableLines[items.size()] == table.TableIndex);
  }
}

TEST(ShippedTables, DictionaryIndexHoldsTheSyllables) {
  const auto tdviet = ReadFileBytes(kProgramDir / "tdviet.idx");
  ASSERT_TRUE(tdviet.has_value());
  for (const char* syllable : {"/vieetj", "/nam", "/truwowngf", "/nguwowif", "/awn"}) {
    EXPECT_NE(tdviet->find(syllable), std::string::npos) << syllable;
  }
}

}  // namespace
}  // namespace tavrin::ime
