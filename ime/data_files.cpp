#include "ime/data_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace tavrin::ime {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

}  // namespace

std::filesystem::path ResolveDataFile(const std::filesystem::path& dir, std::string_view name) {
  const std::filesystem::path exact = dir / name;
  std::error_code error;
  if (std::filesystem::exists(exact, error)) return exact;
  std::vector<std::string> matches;
  for (const auto& item : std::filesystem::directory_iterator(dir, error)) {
    const std::string found = item.path().filename().string();
    if (SameIgnoringCase(found, name)) matches.push_back(found);
  }
  if (matches.empty()) return exact;
  return dir / *std::min_element(matches.begin(), matches.end());
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (!error) return true;
  std::filesystem::remove(temporary, error);
  return false;
}

}  // namespace tavrin::ime
