#include "data/unihan.h"

#include <bzlib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace tavrin::data {
namespace {

constexpr std::string_view kReadings =
    "# Unihan_Readings.txt\r\n"
    "#\tkVietnamese\n"
    "\n"
    "U+4E00\tkMandarin\tyī\n"
    "U+4E00\tkVietnamese\tnhất\n"
    "U+3A85\tkMandarin\tgèng gēng\r\n"
    "U+2A6D6\tkVietnamese\tnữa\n"
    "not a line\n"
    "U+ZZZZ\tkMandarin\tbad\n";

TEST(Unihan, ReadsFieldsAndSplitsValues) {
  Unihan unihan;
  unihan.AddText(kReadings);
  EXPECT_EQ(unihan.Field(0x4E00, "kVietnamese"), "nhất");
  EXPECT_EQ(unihan.Field(0x2A6D6, "kVietnamese"), "nữa");
  EXPECT_EQ(unihan.Field(0x4E00, "kCangjie"), "");
  EXPECT_EQ(unihan.Field(0x1234, "kMandarin"), "");
  EXPECT_EQ(unihan.Values(0x3A85, "kMandarin"), (std::vector<std::string_view>{"gèng", "gēng"}));
  EXPECT_EQ(unihan.CodePointsWith("kMandarin"), (std::vector<char32_t>{0x3A85, 0x4E00}));
  EXPECT_EQ(unihan.All().size(), 3u);
}

TEST(Unihan, KeepsOnlyWantedFields) {
  Unihan unihan;
  unihan.AddText(kReadings, {"kVietnamese"});
  EXPECT_TRUE(unihan.Has(0x4E00, "kVietnamese"));
  EXPECT_FALSE(unihan.Has(0x4E00, "kMandarin"));
  EXPECT_TRUE(unihan.CodePointsWith("kMandarin").empty());
}

TEST(Unihan, ParsesCodePoints) {
  EXPECT_EQ(ParseCodePoint("U+4E00"), 0x4E00u);
  EXPECT_EQ(ParseCodePoint("U+2A6D6"), 0x2A6D6u);
  EXPECT_EQ(ParseCodePoint("U+110000"), 0u);
  EXPECT_EQ(ParseCodePoint("4E00"), 0u);
  EXPECT_EQ(ParseCodePoint("U+4e00"), 0u);
}

class UnihanDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("unihan_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void Write(const std::string& name, std::string_view bytes) {
    std::ofstream(dir_ / name, std::ios::binary).write(bytes.data(), bytes.size());
  }
  void WriteBz2(const std::string& name, std::string_view text) {
    std::string packed(text.size() + 1024, '\0');
    unsigned int size = packed.size();
    ASSERT_EQ(BZ2_bzBuffToBuffCompress(packed.data(), &size, const_cast<char*>(text.data()),
                                       text.size(), 9, 0, 0),
              BZ_OK);
    Write(name, std::string_view(packed).substr(0, size));
  }

  std::filesystem::path dir_;
};

TEST_F(UnihanDirectory, LoadsCompressedAndPlainFiles) {
  for (const std::string& name : UnihanFileNames()) {
    if (name == "Unihan_Readings") {
      WriteBz2(name + ".txt.bz2", kReadings);
    } else if (name == "Unihan_Variants") {
      Write(name + ".txt", "U+4E07\tkTraditionalVariant\tU+842C\n");
    } else {
      WriteBz2(name + ".txt.bz2", "");
    }
  }
  const Unihan unihan = LoadUnihan(dir_);
  EXPECT_EQ(unihan.Field(0x4E00, "kVietnamese"), "nhất");
  EXPECT_EQ(unihan.Field(0x4E07, "kTraditionalVariant"), "U+842C");
}

TEST_F(UnihanDirectory, MissingOrDamagedFileIsReportedByName) {
  try {
    LoadUnihan(dir_);
    FAIL() << "no error";
  } catch (const UnihanError& error) {
    EXPECT_NE(std::string(error.what()).find("Unihan_DictionaryIndices.txt.bz2"),
              std::string::npos);
    EXPECT_NE(std::string(error.what()).find("unicode-data"), std::string::npos);
  }
  Write("broken.txt.bz2", "BZh9 not really");
  EXPECT_THROW(ReadSourceFile(dir_ / "broken.txt.bz2"), UnihanError);
}

}  // namespace
}  // namespace tavrin::data
