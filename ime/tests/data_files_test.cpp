#include "ime/data_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tavrin::ime {
namespace {

class ReadDataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() / ("data_files_test_" + std::to_string(::getpid()));
};

TEST_F(ReadDataFileTest, ReadsWholeFilesAndNamesEveryFailure) {
  ASSERT_TRUE(WriteFileBytes(dir_ / "a.idx", std::string("\0line\r\n", 7)));
  const FileBytes read = ReadDataFile(dir_ / "a.idx");
  EXPECT_TRUE(read);
  EXPECT_EQ(read.bytes, std::string("\0line\r\n", 7));

  // A directory, a fifo (it would block a reader) and a file past the limit are refused before
  // anything is read; nothing escapes as an exception.
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  std::filesystem::create_directories(dir_ / "dir.idx");
  const struct {
    std::filesystem::path path;
    std::uintmax_t limit;
    FileProblem problem;
    const char* text;
  } cases[] = {
      {dir_ / "none.idx", kMaxDataFileBytes, FileProblem::NotFound, "not found"},
      {dir_ / "none" / "a.idx", kMaxDataFileBytes, FileProblem::NotFound, "not found"},
      {dir_ / "dir.idx", kMaxDataFileBytes, FileProblem::NotAFile, "is a directory"},
      {dir_ / "fifo", kMaxDataFileBytes, FileProblem::NotAFile, "is not a regular file"},
      {dir_ / "a.idx", 6, FileProblem::TooLarge, "too large for a data file"},
  };
  for (const auto& c : cases) {
    const FileBytes failed = ReadDataFile(c.path, c.limit);
    EXPECT_FALSE(failed) << c.path;
    EXPECT_EQ(failed.problem, c.problem) << c.path;
    EXPECT_EQ(failed.bytes, "") << c.path;
    EXPECT_EQ(ProblemText(failed.problem, failed.error), c.text) << c.path;
  }
  EXPECT_EQ(ReadFileBytes(dir_ / "dir.idx"), std::nullopt);
}

TEST_F(ReadDataFileTest, TellsUnreadableFromMissing) {
  ASSERT_TRUE(WriteFileBytes(dir_ / "locked.idx", "x"));
  ::chmod((dir_ / "locked.idx").c_str(), 0);
  if (::geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its mode";
  const FileBytes read = ReadDataFile(dir_ / "locked.idx");
  EXPECT_EQ(read.problem, FileProblem::NoPermission);
  EXPECT_EQ(ProblemTextVi(read.problem), u"không có quyền đọc");
}

}  // namespace
}  // namespace tavrin::ime
