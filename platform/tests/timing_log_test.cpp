#include "platform/timing_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tavrin::platform {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(TimingLog, AppendsANameAndTheMillisecondsSinceTheStartPerLine) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("timing_log_test_" + std::to_string(getpid()));
  std::ofstream(path) << "earlier 1.000\n";
  {
    TimingLog log(path.c_str());
    ASSERT_TRUE(log.on());
    log.since("key_to_page_ms", TimingLog::Clock::now() - std::chrono::milliseconds(5));
    log.since("hotkey_to_popup_ms", TimingLog::Clock::now());
  }
  const std::vector<std::string> lines = Lines(path);
  std::filesystem::remove(path);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "earlier 1.000");
  EXPECT_EQ(lines[1].rfind("key_to_page_ms ", 0), 0u);
  const double ms = std::strtod(lines[1].c_str() + lines[1].find(' '), nullptr);
  EXPECT_GE(ms, 5.0);
  EXPECT_LT(ms, 5000.0);
  EXPECT_EQ(lines[2].rfind("hotkey_to_popup_ms ", 0), 0u);
}

TEST(TimingLog, WithoutAPathLogsNothing) {
  TimingLog none(nullptr), empty("");
  EXPECT_FALSE(none.on());
  EXPECT_FALSE(empty.on());
  none.since("key_to_page_ms", TimingLog::Clock::now());  // no file, no failure
}

}  // namespace
}  // namespace tavrin::platform
