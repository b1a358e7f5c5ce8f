#include "data/unihan.h"

#include <bzlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

namespace tavrin::data {
namespace {

std::string ReadBz2(const std::filesystem::path& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) throw UnihanError("cannot open " + path.string());
  int status = BZ_OK;
  BZFILE* bz = BZ2_bzReadOpen(&status, file.get(), 0, 0, nullptr, 0);
  if (status != BZ_OK) throw UnihanError("cannot read " + path.string() + " as bzip2");
  std::string text;
  char buffer[1 << 16];
  while (status == BZ_OK) {
    const int n = BZ2_bzRead(&status, bz, buffer, sizeof buffer);
    if (status == BZ_OK || status == BZ_STREAM_END) text.append(buffer, n);
  }
  BZ2_bzReadClose(nullptr, bz);
  if (status != BZ_STREAM_END) throw UnihanError(path.string() + " is not a valid bzip2 file");
  return text;
}

}  // namespace

char32_t ParseCodePoint(std::string_view text) {
  if (!text.starts_with("U+") || text.size() < 6 || text.size() > 8) return 0;
  char32_t value = 0;
  for (char c : text.substr(2)) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return 0;
    value = value * 16 + digit;
  }
  return value <= 0x10FFFF ? value : 0;
}

std::string ReadSourceFile(const std::filesystem::path& path) {
  if (path.extension() == ".bz2") return ReadBz2(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UnihanError("cannot open " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string_view Unihan::Field(char32_t codePoint, std::string_view field) const {
  const auto entry = fields_.find(codePoint);
  if (entry == fields_.end()) return {};
  const auto value = entry->second.find(field);
  return value == entry->second.end() ? std::string_view() : std::string_view(value->second);
}

std::vector<std::string_view> Unihan::Values(char32_t codePoint, std::string_view field) const {
  std::vector<std::string_view> values;
  std::string_view rest = Field(codePoint, field);
  while (!rest.empty()) {
    const auto space = rest.find(' ');
    if (space != 0) values.push_back(rest.substr(0, space));
    if (space == std::string_view::npos) break;
    rest.remove_prefix(space + 1);
  }
  return values;
}

std::vector<char32_t> Unihan::CodePointsWith(std::string_view field) const {
  std::vector<char32_t> found;
  for (const auto& [codePoint, values] : fields_) {
    if (values.contains(field)) found.push_back(codePoint);
  }
  return found;
}

void Unihan::AddText(std::string_view text, const std::vector<std::string>& wanted) {
  while (!text.empty()) {
    auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const auto tab1 = line.find('\t');
    const auto tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos) continue;
    const char32_t codePoint = ParseCodePoint(line.substr(0, tab1));
    const std::string_view field = line.substr(tab1 + 1, tab2 - tab1 - 1);
    if (codePoint == 0 || field.empty()) continue;
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), field) == wanted.end()) {
      continue;
    }
    fields_[codePoint].insert_or_assign(std::string(field), std::string(line.substr(tab2 + 1)));
  }
}

const std::vector<std::string>& UnihanFileNames() {
  static const std::vector<std::string> names = {
      "Unihan_DictionaryIndices", "Unihan_DictionaryLikeData",
      "Unihan_IRGSources",        "Unihan_NumericValues",
      "Unihan_OtherMappings",     "Unihan_RadicalStrokeCounts",
      "Unihan_Readings",          "Unihan_Variants"};
  return names;
}

Unihan LoadUnihan(const std::filesystem::path& dir, const std::vector<std::string>& wanted) {
  Unihan unihan;
  for (const std::string& name : UnihanFileNames()) {
    std::filesystem::path path = dir / (name + ".txt.bz2");
    if (!std::filesystem::exists(path)) path = dir / (name + ".txt");
    if (!std::filesystem::exists(path)) {
      throw UnihanError("missing " + (dir / (name + ".txt.bz2")).string() +
                        " (install the Debian package unicode-data)");
    }
    unihan.AddText(ReadSourceFile(path), wanted);
  }
  return unihan;
}

}  // namespace tavrin::data
