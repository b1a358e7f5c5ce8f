// The Unihan database of the Unicode Character Database, as Debian's unicode-data ships it
// (/usr/share/unicode/Unihan_*.txt.bz2): every field of every code point, or only the fields a
// generator asks for.
#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::data {

inline constexpr std::string_view kDebianUnihanDir = "/usr/share/unicode";

// A missing or unreadable source file; the message names the file and the package.
class UnihanError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Unihan {
 public:
  // The value of a field (UTF-8, as in the file), empty when the code point has none.
  std::string_view Field(char32_t codePoint, std::string_view field) const;
  bool Has(char32_t codePoint, std::string_view field) const {
    return !Field(codePoint, field).empty();
  }

  // The values of a field split at spaces ("gèng gēng" -> "gèng", "gēng").
  std::vector<std::string_view> Values(char32_t codePoint, std::string_view field) const;

  // Every code point that has the field, in ascending order.
  std::vector<char32_t> CodePointsWith(std::string_view field) const;

  // Every code point with at least one loaded field, in ascending order, and its fields by name.
  const std::map<char32_t, std::map<std::string, std::string, std::less<>>>& All() const {
    return fields_;
  }

  // Adds the lines of one Unihan text ("U+4E00<TAB>kVietnamese<TAB>nhất"); comments and blank
  // lines are skipped. With a non-empty wanted list, only those fields are kept.
  void AddText(std::string_view text, const std::vector<std::string>& wanted = {});

 private:
  std::map<char32_t, std::map<std::string, std::string, std::less<>>> fields_;
};

// The Unihan files of the database, without extension.
const std::vector<std::string>& UnihanFileNames();

// Loads every Unihan file of dir, "Unihan_X.txt.bz2" or, failing that, "Unihan_X.txt".
// Throws UnihanError when one is missing or cannot be decompressed.
Unihan LoadUnihan(const std::filesystem::path& dir = kDebianUnihanDir,
                  const std::vector<std::string>& wanted = {});

// The whole content of a file, decompressed with libbz2 when its name ends in ".bz2".
// Throws UnihanError.
std::string ReadSourceFile(const std::filesystem::path& path);

// "U+4E00" -> 0x4E00; 0 for text that is no code point.
char32_t ParseCodePoint(std::string_view text);

}  // namespace tavrin::data
