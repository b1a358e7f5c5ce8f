#include "tools/marovi/corrections_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "lookup/transliteration.h"
#include "text/plain_rich_text.h"

namespace tavrin::marovi {
namespace {

using ::testing::ElementsAre;

// nhứt and nhất in VietWare-X, as the transliteration files hold them.
constexpr char kNhut[] = "nh\xE6\xEFt";
constexpr char kNhat[] = "nh\xE1\xFAt";

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

struct FileCase {
  const char* name;
  std::string bytes;
  std::vector<Correction> corrections;
  std::string lineEnd;
  bool endsWithLineEnd;
  std::string rest;
};

TEST(ParseCorrections, ReadsTheListAndWritesAnUnchangedFileByteForByte) {
  const FileCase cases[] = {
      {"empty", "", {}, "\r\n", true, ""},
      {"8-bit CR LF",
       std::string(kNhut) + "/" + kNhat + "\r\nnam/nom\r\n",
       {{kNhut, kNhat}, {"nam", "nom"}},
       "\r\n",
       true,
       ""},
      {"LF without a last line end", "a/b\nc/d", {{"a", "b"}, {"c", "d"}}, "\n", false, ""},
      {"CR alone", "a/b\rc/d\r", {{"a", "b"}, {"c", "d"}}, "\r", true, ""},
      {"line without slash ends the list and is kept",
       "a/b\r\nghi ch\xFA\r\nc/d\r\n",
       {{"a", "b"}},
       "\r\n",
       true,
       "ghi ch\xFA\r\nc/d\r\n"},
      {"empty line ends the list", "a/b\r\n\r\nc/d", {{"a", "b"}}, "\r\n", true, "\r\nc/d"},
      {"only the first slash splits", "a/b/c\r\n", {{"a", "b/c"}}, "\r\n", true, ""},
      {"a file of a note only", "note", {}, "\r\n", true, "note"},
  };
  for (const FileCase& c : cases) {
    const CorrectionsFile file = ParseCorrections(c.bytes);
    EXPECT_EQ(file.corrections, c.corrections) << c.name;
    EXPECT_EQ(file.lineEnd, c.lineEnd) << c.name;
    EXPECT_EQ(file.endsWithLineEnd, c.endsWithLineEnd) << c.name;
    EXPECT_EQ(file.rest, c.rest) << c.name;
    EXPECT_EQ(CorrectionsBytes(file), c.bytes) << c.name;
  }
}

TEST(CorrectionsBytes, AnAddedCorrectionTakesTheFilesLineEndsAndComesBeforeTheKeptLines) {
  CorrectionsFile lf = ParseCorrections("a/b\nc/d");
  lf.corrections.push_back({"x", "y"});
  EXPECT_EQ(CorrectionsBytes(lf), "a/b\nc/d\nx/y");

  CorrectionsFile kept = ParseCorrections("a/b\r\nnote\r\n");
  kept.corrections.push_back({"x", "y"});
  EXPECT_EQ(CorrectionsBytes(kept), "a/b\r\nx/y\r\nnote\r\n");
  kept.corrections.clear();
  EXPECT_EQ(CorrectionsBytes(kept), "note\r\n");

  CorrectionsFile fresh = ParseCorrections("");
  fresh.corrections.push_back({"x", "y"});
  EXPECT_EQ(CorrectionsBytes(fresh), "x/y\r\n");
}

TEST(CorrectionOf, TakesVietnameseInVietWareXAndRefusesWhatTheFileCannotHold) {
  const struct {
    std::u16string find;
    std::u16string replace;
    std::optional<Correction> correction;
    std::u16string refusal;
  } cases[] = {
      {u"nhứt", u"nhất", Correction{kNhut, kNhat}, u""},
      {u"Đ", u"", Correction{"\xC2", ""}, u""},  // an empty replacement deletes
      {u"", u"x", std::nullopt, u"Chưa có chữ cần tìm !"},
      {u"a/b", u"c", std::nullopt, u"Chỉnh sửa không được có dấu \"/\" !"},
      {u"a", u"b/", std::nullopt, u"Chỉnh sửa không được có dấu \"/\" !"},
      {u"mañana", u"x", std::nullopt, u"Chữ \"ñ\" không viết được bằng mã VietWare-X !"},
      {u"a", u"中", std::nullopt, u"Chữ \"中\" không viết được bằng mã VietWare-X !"},
      {u"a", u"x\U0002A6A5", std::nullopt,
       u"Chữ \"\U0002A6A5\" không viết được bằng mã VietWare-X !"},
      {u"a\tb", u"x", std::nullopt, u"Chữ \"\t\" không viết được bằng mã VietWare-X !"},
  };
  for (const auto& c : cases) {
    const TypedCorrection typed = CorrectionOf(c.find, c.replace);
    EXPECT_EQ(typed.correction, c.correction);
    EXPECT_EQ(typed.refusal, c.refusal);
    if (typed.correction) {
      EXPECT_EQ(ShownText(typed.correction->find), c.find);
      EXPECT_EQ(ShownText(typed.correction->replace), c.replace);
    }
  }
}

TEST(TryCorrections, AppliesTheListInOrderUpToTheFirstLineWithoutSlash) {
  const CorrectionsFile file = ParseCorrections(std::string(kNhut) + "/" + kNhat +
                                                "\r\nnam/nom\r\nnom/n\xF4m\r\nstop\r\nn/X\r\n");
  EXPECT_EQ(TryCorrections(u"nhứt nam năm", file), u"nhất nôm năm");
  EXPECT_EQ(TryCorrections(u"", file), u"");
  // Readings are small letters: so is the sample, and a correction in capitals changes nothing.
  EXPECT_EQ(TryCorrections(u"NHỨT Nam ĐỨC", file), u"nhất nôm đức");
  EXPECT_EQ(TryCorrections(u"Nam", ParseCorrections("Nam/X\r\n")), u"nam");
}

class CorrectionsOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("marovi_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    path_ = dir_ / "Marovi.txt";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
  std::filesystem::path path_;
};

TEST_F(CorrectionsOnDisk, SavesThroughATemporaryFileAndLoadsBack) {
  EXPECT_FALSE(LoadCorrections(path_).failed);  // no file yet: an empty list
  EXPECT_TRUE(LoadCorrections(path_).file.corrections.empty());

  const std::string bytes = std::string(kNhut) + "/" + kNhat + "\nnote";
  std::ofstream(path_, std::ios::binary) << bytes;
  LoadedCorrections loaded = LoadCorrections(path_);
  ASSERT_FALSE(loaded.failed);
  ASSERT_TRUE(SaveCorrections(path_, loaded.file));
  EXPECT_EQ(Bytes(path_), bytes);

  loaded.file.corrections.push_back({"a", "b"});
  ASSERT_TRUE(SaveCorrections(path_, loaded.file));
  EXPECT_EQ(Bytes(path_), std::string(kNhut) + "/" + kNhat + "\na/b\nnote");
  EXPECT_THAT(std::vector(std::filesystem::directory_iterator(dir_), {}),
              ElementsAre(std::filesystem::directory_entry(path_)));
}

TEST_F(CorrectionsOnDisk, AFailedSaveLeavesTheOldFileAndAnUnreadableFileIsSaidSo) {
  std::ofstream(path_, std::ios::binary) << "a/b\r\n";
  std::filesystem::create_directory(dir_ / "Marovi.txt.tmp");  // the temporary file cannot be
  EXPECT_FALSE(SaveCorrections(path_, ParseCorrections("x/y\r\n")));
  EXPECT_EQ(Bytes(path_), "a/b\r\n");
  EXPECT_FALSE(SaveCorrections(dir_ / "missing" / "Marovi.txt", ParseCorrections("x/y\r\n")));

  EXPECT_TRUE(LoadCorrections(dir_ / "Marovi.txt.tmp").failed);  // a directory
}

// What the editor saves is what the transliteration of a selection applies.
TEST_F(CorrectionsOnDisk, TheTransliterationAppliesASavedCorrection) {
  const std::u16string nhut = u"nh\u00E6\u00EFt";
  const std::u16string nomLine = u"4E00:" + nhut + u"/";  // the keys hold views of it
  const lookup::TransliterationKeys keys(u"/a44019968/", nomLine);
  const std::string selection = text::PlainTextRichText(u"\u4E00");
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  EXPECT_EQ(
      lookup::TransliterateRichText(selection, keys, true, lookup::UserCorrections().corrections),
      nhut);

  CorrectionsFile file = LoadCorrections("Marovi.txt").file;
  file.corrections.push_back(*CorrectionOf(u"nhứt", u"nhất").correction);
  ASSERT_TRUE(SaveCorrections("Marovi.txt", file));
  EXPECT_EQ(lookup::ReadingsInUnicode(*lookup::TransliterateRichText(
                selection, keys, true, lookup::UserCorrections().corrections)),
            u"nhất");
  std::filesystem::current_path(cwd);
}

}  // namespace
}  // namespace tavrin::marovi
