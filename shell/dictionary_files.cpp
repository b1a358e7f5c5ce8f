#include "shell/dictionary_files.h"

#include <system_error>

namespace tavrin::shell {

namespace fs = std::filesystem;

namespace {

bool ShippedIsNewer(const fs::path& shipped, const fs::path& working) {
  std::error_code error;
  if (!fs::is_regular_file(shipped, error)) return false;
  if (!fs::exists(working, error)) return !error;
  const fs::file_time_type shippedTime = fs::last_write_time(shipped, error);
  if (error) return false;
  const fs::file_time_type workingTime = fs::last_write_time(working, error);
  return !error && shippedTime > workingTime;
}

bool PutInPlace(const fs::path& shipped, const fs::path& working) {
  fs::path temporary = working;
  temporary += ".new";
  std::error_code error;
  fs::copy_file(shipped, temporary, fs::copy_options::overwrite_existing, error);
  if (!error) fs::rename(temporary, working, error);
  if (!error) return true;
  fs::remove(temporary, error);
  return false;
}

}  // namespace

std::vector<std::string> PutDictionariesInPlace(const fs::path& dir) {
  std::vector<std::string> placed;
  for (const char* name : kDictionaryNames) {
    const fs::path shipped = dir / (std::string(name) + ".dat");
    const fs::path working = dir / (std::string(name) + ".chm");
    if (ShippedIsNewer(shipped, working) && PutInPlace(shipped, working)) placed.push_back(name);
  }
  return placed;
}

}  // namespace tavrin::shell
