// The page check against files of our writer, whole and damaged where libmdb trusts them.
#include "platform/mdb/jet_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "data/jet4_writer.h"
#include "ime/data_files.h"
#include "platform/mdb/sound_database.h"

namespace tavrin::platform {
namespace {

constexpr std::size_t kPage = 4096;

class JetCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_);
    data::WriteSoundDatabase(
        dir_ / "doctv.MDB", u"doctv",
        {{u"m\u1ed9t", u"", std::string(9000, 'x')}, {u"cach1", u"cach1", std::string(10, 'y')}});
    file_ = *ime::ReadFileBytes(dir_ / "doctv.MDB");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The first table definition past the catalog's: the table of the sounds.
  std::size_t TablePage() const {
    for (std::size_t n = 3; n < file_.size() / kPage; ++n) {
      if (file_[n * kPage] == 0x02) return n * kPage;
    }
    return 0;
  }
  void Put32(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
  }

  std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() / ("jet_check_test_" + std::to_string(::getpid()));
  std::string file_;
};

TEST_F(JetCheckTest, DamagedPagesAreNamedBeforeLibmdbReadsThem) {
  ASSERT_EQ(JetFileDamage(file_), "");
  ASSERT_NE(TablePage(), 0u);
  const std::size_t pages = file_.size() / kPage;
  const std::size_t usageMap = TablePage() + 55;
  const std::uint32_t mapPointer = static_cast<unsigned char>(file_[usageMap]) |
                                   static_cast<unsigned char>(file_[usageMap + 1]) << 8 |
                                   static_cast<unsigned char>(file_[usageMap + 2]) << 16;
  const std::size_t mapPage = mapPointer >> 8;

  struct Case {
    const char* what;
    std::string bytes;
    std::string damage;
  };
  std::vector<Case> cases = {
      {"empty", "", kNotAnAccessDatabase},
      {"random", std::string(3 * kPage, '\x5a'), kNotAnAccessDatabase},
      {"cut inside a page", file_.substr(0, file_.size() / 2 + 100), "the file ends inside a page"},
      {"header only", file_.substr(0, kPage), "the catalog's table definition is missing"},
  };
  Case pastEnd{"usage map on a page past the end", file_,
               "a row pointer names a page past the end of the file"};
  Put32(pastEnd.bytes, usageMap, static_cast<std::uint32_t>(pages + 7) << 8);
  cases.push_back(pastEnd);
  Case outsidePage{"usage map row outside its page", file_, "a row runs outside its page"};
  outsidePage.bytes[mapPage * kPage + 0x0e] = '\x01';  // row 0 starts at 1: inside the header
  outsidePage.bytes[mapPage * kPage + 0x0f] = '\x00';
  cases.push_back(outsidePage);
  Case marked{"usage map marks missing pages", file_,
              "a usage map marks a page past the end of the file"};
  marked.bytes.resize((pages - 1) * kPage);  // the last page is gone, its bit still set
  cases.push_back(marked);

  for (const Case& c : cases) EXPECT_EQ(JetFileDamage(c.bytes), c.damage) << c.what;

  // The database itself reports the damage instead of handing the file to libmdb.
  ASSERT_TRUE(ime::WriteFileBytes(dir_ / "doctv.MDB", pastEnd.bytes));
  EXPECT_EQ(SoundDatabase(dir_ / "doctv.MDB").error(), SoundDatabaseError::Damaged);
  std::filesystem::remove(dir_ / "doctv.MDB");
  std::filesystem::create_directories(dir_ / "doctv.MDB");
  const SoundDatabase directory(dir_ / "doctv.MDB");
  EXPECT_EQ(directory.error(), SoundDatabaseError::Unreadable);
  EXPECT_EQ(directory.fileProblem(), ime::FileProblem::NotAFile);
}

}  // namespace
}  // namespace tavrin::platform
