#include "shell/dictionary_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace tavrin::shell {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DictionaryFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("dictionary_files_test_" +
            std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A file with content, written at now + age (negative: in the past).
  void Write(const std::string& name, const std::string& content,
             fs::file_time_type::duration age = {}) {
    std::ofstream(dir_ / name, std::ios::binary) << content;
    fs::last_write_time(dir_ / name, fs::file_time_type::clock::now() + age);
  }
  std::optional<std::string> Read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path dir_;
};

TEST_F(DictionaryFiles, TheShippedFileIsPutInPlaceWhenNewerOrWhenThereIsNone) {
  Write("hvtdu.dat", "new build", -1h);
  Write("hvtdu.chm", "first start", -2h);  // older: a build since
  Write("nomtdu.dat", "shipped", -1h);     // no working file yet
  Write("tdviet.dat", "old", -2h);
  Write("tdviet.chm", "in use", -1h);  // newer than the shipped one: left alone

  EXPECT_THAT(PutDictionariesInPlace(dir_), ElementsAre("hvtdu", "nomtdu"));
  EXPECT_EQ(Read("hvtdu.chm"), "new build");
  EXPECT_EQ(Read("nomtdu.chm"), "shipped");
  EXPECT_EQ(Read("tdviet.chm"), "in use");
  // The shipped files stay for the build; no temporary file is left.
  EXPECT_EQ(Read("hvtdu.dat"), "new build");
  EXPECT_EQ(Read("tdviet.dat"), "old");
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_NE(entry.path().extension(), ".new") << entry.path();
  }

  // The next start finds everything up to date.
  EXPECT_THAT(PutDictionariesInPlace(dir_), IsEmpty());
  EXPECT_EQ(Read("hvtdu.chm"), "new build");
}

TEST_F(DictionaryFiles, WhatCannotBePutInPlaceIsSkippedAndTheOthersAreDone) {
  Write("hvtdu.dat", "shipped");
  fs::create_directory(dir_ / "hvtdu.chm");   // no file can be renamed over a directory
  fs::create_directory(dir_ / "nomtdu.dat");  // no file to copy
  Write("tdviet.dat", "shipped");

  EXPECT_THAT(PutDictionariesInPlace(dir_), ElementsAre("tdviet"));
  EXPECT_TRUE(fs::is_directory(dir_ / "hvtdu.chm"));
  EXPECT_FALSE(fs::exists(dir_ / "hvtdu.chm.new"));
  EXPECT_FALSE(fs::exists(dir_ / "nomtdu.chm"));
  EXPECT_EQ(Read("tdviet.chm"), "shipped");

  EXPECT_THAT(PutDictionariesInPlace(dir_ / "missing"), IsEmpty());
}

}  // namespace
}  // namespace tavrin::shell
