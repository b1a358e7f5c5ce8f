// The written database is read back by the real mdbtools, as a user's tools would read it.
#include "data/jet4_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace tavrin::data {
namespace {

class Jet4WriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("jet4_writer_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
};

std::string Output(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::string out;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
    out.append(buffer, n);
  }
  return out;
}

std::vector<std::string> ExportedRows(const std::filesystem::path& file, const std::string& table) {
  const std::string csv =
      Output(std::string(TAVRIN_MDB_EXPORT) + " -H -b hex '" + file.string() + "' " + table);
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t end; (end = csv.find('\n', start)) != std::string::npos; start = end + 1) {
    rows.push_back(csv.substr(start, end - start));
  }
  return rows;
}

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// What mdb-export writes for a record: quoted texts (an empty one as nothing), the bytes in hex
// (always quoted).
std::string ExportLine(const std::string& chuUtf8, const std::string& ghichuUtf8,
                       std::string_view data) {
  const auto quoted = [](const std::string& s) { return s.empty() ? s : "\"" + s + "\""; };
  return quoted(chuUtf8) + "," + quoted(ghichuUtf8) + ",\"" + Hex(data) + "\"";
}

std::string EveryByte(std::size_t length) {
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xff);
  return bytes;
}

TEST_F(Jet4WriterTest, MdbtoolsReadsEveryRecordBackExactly) {
  // Inline and long values on both sides of the inline limit, one spread over several pages;
  // Vietnamese, 8-bit letters as the popup holds them, an empty note.
  const std::vector<SoundRecord> records = {
      {u"m\u1ed9t", u"", std::string("\0\xff\x01", 3)},
      {u"\u00e2\u00e8\u20ac", u"ghi", EveryByte(64)},
      {u"cach0", u"cach1", EveryByte(65)},
      {u"d\u00e0i", u"n", EveryByte(20000)},
      {u"kh\u00f4ng", u"", ""},
  };
  const auto file = dir_ / "doctv.MDB";
  WriteSoundDatabase(file, u"doctv", records);

  EXPECT_EQ(Output(std::string(TAVRIN_MDB_TABLES) + " -1 '" + file.string() + "'"), "doctv\n");
  EXPECT_THAT(
      ExportedRows(file, "doctv"),
      ::testing::ElementsAre(ExportLine("m\xe1\xbb\x99t", "", records[0].data),
                             ExportLine("\xc3\xa2\xc3\xa8\xe2\x82\xac", "ghi", records[1].data),
                             ExportLine("cach0", "cach1", records[2].data),
                             ExportLine("d\xc3\xa0i", "n", records[3].data),
                             ExportLine("kh\xc3\xb4ng", "", "")));
}

TEST_F(Jet4WriterTest, RecordsSpreadOverManyDataPagesComeBackInOrder) {
  // More rows than one page can number, and long values that fill the pages unevenly.
  std::vector<SoundRecord> records;
  std::vector<std::string> expected;
  for (int i = 0; i < 3000; ++i) {
    const std::string word = "w" + std::to_string(i);
    records.push_back({std::u16string(word.begin(), word.end()), u"", EveryByte(i % 700)});
    expected.push_back(ExportLine(word, "", records.back().data));
  }
  const auto file = dir_ / "many.mdb";
  WriteSoundDatabase(file, u"doctv", records);
  EXPECT_EQ(ExportedRows(file, "doctv"), expected);
}

TEST_F(Jet4WriterTest, ReplacesAnOldFileAndLeavesNoTemporaryBehind) {
  const auto file = dir_ / "doctv.MDB";
  std::ofstream(file) << "an older file";
  WriteSoundDatabase(file, u"other", {{u"a", u"", "x"}});
  EXPECT_EQ(Output(std::string(TAVRIN_MDB_TABLES) + " -1 '" + file.string() + "'"), "other\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(Jet4WriterTest, RefusesWhatTheFormatCannotHold) {
  const auto file = dir_ / "doctv.MDB";
  EXPECT_THROW(WriteSoundDatabase(file, u"doctv", {{std::u16string(256, u'a'), u"", ""}}),
               std::runtime_error);
  EXPECT_THROW(WriteSoundDatabase(dir_ / "missing" / "doctv.MDB", u"doctv", {}),
               std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace tavrin::data
