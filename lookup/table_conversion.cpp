#include "lookup/table_conversion.h"

#include <limits>
#include <vector>

#include "ime/ime_table.h"
#include "ime/table_format.h"
#include "text/cp1252.h"

namespace tavrin::lookup {
namespace {

constexpr char32_t kLargestFiveDigitCode = 0xFFFFF;

std::u16string Decimal(char32_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// The items of an index line after its "!", each an entry code, "!", the reading and a space.
std::size_t IndexItemCount(std::u16string_view items) {
  std::size_t count = 0;
  while (items.size() > 1) {
    const std::size_t space = items.find(u' ');
    items = space == std::u16string_view::npos ? std::u16string_view() : items.substr(space + 1);
    ++count;
  }
  return count;
}

std::u16string ConvertedLine(std::u16string_view map, std::u16string_view line) {
  std::u16string out;
  while (line.size() > 1) {
    const std::u16string_view old = line.substr(0, 4);
    line.remove_prefix(old.size());
    out += ConvertedCode(map, old);
  }
  return out;
}

}  // namespace

std::optional<char32_t> MappedCodePoint(std::u16string_view map, char32_t old) {
  const std::u16string key = Decimal(old) + u":";
  for (std::size_t pos = map.find(key); pos != std::u16string_view::npos;
       pos = map.find(key, pos + 1)) {
    if (pos != 0 && map[pos - 1] != u'/') continue;
    char32_t value = 0;
    std::size_t digits = 0;
    for (std::size_t i = pos + key.size(); i < map.size() && map[i] >= u'0' && map[i] <= u'9';
         ++i, ++digits) {
      if (value > kLargestFiveDigitCode) return std::nullopt;
      value = value * 10 + (map[i] - u'0');
    }
    if (digits == 0) return std::nullopt;
    return value;
  }
  return std::nullopt;
}

std::u16string ConvertedCode(std::u16string_view map, std::u16string_view oldCode) {
  std::u16string item(oldCode);
  if (const auto old = ime::CodePointOf(oldCode)) {
    const auto mapped = MappedCodePoint(map, *old);
    if (mapped && *mapped <= kLargestFiveDigitCode) item = ime::CodeText(*mapped);
  }
  if (item.size() == 4) item.push_back(u' ');
  return item;
}

std::optional<ConvertedTable> ConvertTable(std::string_view tableBytes, std::u16string_view map) {
  const std::vector<std::u16string> lines =
      ime::FirstLines(tableBytes, std::numeric_limits<std::size_t>::max());
  std::size_t indexAt = 0;
  while (indexAt < lines.size() && (lines[indexAt].empty() || lines[indexAt].front() != u'!')) {
    ++indexAt;
  }
  if (indexAt == lines.size()) return std::nullopt;

  ConvertedTable table{.indexLine = lines[indexAt]};
  const std::size_t items = IndexItemCount(std::u16string_view(table.indexLine).substr(1));
  for (std::size_t j = 0; j < items; ++j) {
    const std::u16string line = j < indexAt ? ConvertedLine(map, lines[j]) : std::u16string();
    table.bytes += text::EncodeCp1252(line) + "\r\n";
  }
  table.bytes += text::EncodeCp1252(table.indexLine) + "\r\n";
  return table;
}

}  // namespace tavrin::lookup
