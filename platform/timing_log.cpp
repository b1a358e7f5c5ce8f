#include "platform/timing_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tavrin::platform {

TimingLog::TimingLog(const char* path) {
  if (path && *path) fd_ = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

TimingLog::~TimingLog() {
  if (fd_ >= 0) ::close(fd_);
}

void TimingLog::since(std::string_view name, Clock::time_point start) {
  if (fd_ < 0) return;
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  char figure[32];
  const int length = std::snprintf(figure, sizeof figure, " %.3f\n", ms);
  std::string line(name);
  line.append(figure, std::size_t(length));
  // One write per line: the log's reader never sees half a line.
  [[maybe_unused]] const ssize_t written = ::write(fd_, line.data(), line.size());
}

TimingLog& ProgramTimingLog() {
  static TimingLog log(std::getenv("TAVRIN_TIMING_LOG"));
  return log;
}

}  // namespace tavrin::platform
