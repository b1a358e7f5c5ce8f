// The timing log, read by scripts/ime-timing: with the environment variable TAVRIN_TIMING_LOG
// naming a file, the program appends one line per step it times, its name and the milliseconds
// it took:
//
//   key_to_page_ms 0.412
//
// Without the variable nothing is written and each call costs one test of a flag.
#pragma once

#include <chrono>
#include <string_view>

namespace tavrin::platform {

class TimingLog {
 public:
  using Clock = std::chrono::steady_clock;

  // Appends to the file at path; no path (or a file that cannot be opened) logs nothing.
  explicit TimingLog(const char* path);
  ~TimingLog();
  TimingLog(const TimingLog&) = delete;
  TimingLog& operator=(const TimingLog&) = delete;

  bool on() const { return fd_ >= 0; }
  // The time from start to now.
  void since(std::string_view name, Clock::time_point start);

 private:
  int fd_ = -1;
};

// The timing log of this program, opened at its first use from TAVRIN_TIMING_LOG.
TimingLog& ProgramTimingLog();

}  // namespace tavrin::platform
