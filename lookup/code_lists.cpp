#include "lookup/code_lists.h"

#include <string>

namespace tavrin::lookup {
namespace {

constexpr std::size_t kKeyLength = 4;  // a Big5 key in the Big5 list

// Calls take on each entry of a list (the text between two "/", or before the first) until it
// returns true.
template <typename Take>
bool AnyEntry(std::u16string_view list, Take take) {
  std::size_t at = 0;
  while (at <= list.size()) {
    const std::size_t slash = list.find(u'/', at);
    if (slash == std::u16string_view::npos) return false;  // an entry ends with "/"
    if (take(list.substr(at, slash - at))) return true;
    at = slash + 1;
  }
  return false;
}

std::u16string Decimal(char32_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// The decimal number at the start of digits, up to the first other character.
std::optional<char32_t> LeadingNumber(std::u16string_view digits) {
  std::optional<char32_t> value;
  for (char16_t ch : digits) {
    if (ch < u'0' || ch > u'9') break;
    value = value.value_or(0) * 10 + (ch - u'0');
  }
  return value;
}

}  // namespace

std::optional<char32_t> Big5CodeOf(std::u16string_view big5UniLine1, std::u16string_view key) {
  if (key.size() != kKeyLength) return std::nullopt;
  std::optional<char32_t> code;
  AnyEntry(big5UniLine1, [&](std::u16string_view entry) {
    if (!entry.starts_with(key)) return false;
    code = LeadingNumber(entry.substr(kKeyLength, 5));
    return true;
  });
  return code;
}

bool InBig5List(std::u16string_view big5UniLine1, char32_t codePoint) {
  const std::u16string number = Decimal(codePoint);
  return AnyEntry(big5UniLine1, [&](std::u16string_view entry) {
    return entry.size() == kKeyLength + number.size() && entry.ends_with(number);
  });
}

bool InNomList(std::u16string_view big5UniLine3, char32_t codePoint) {
  const std::u16string number = Decimal(codePoint);
  return AnyEntry(big5UniLine3, [&](std::u16string_view entry) { return entry == number; });
}

}  // namespace tavrin::lookup
