#include "ime/table_format.h"

#include <set>

#include "text/cp1252.h"
#include "text/u16.h"

namespace tavrin::ime {

EntryLayout EntryLayoutOf(ImeMode mode) {
  return mode == ImeMode::TelexNom || mode == ImeMode::CangJieNom ? EntryLayout::FiveChar
                                                                  : EntryLayout::FourDigit;
}

std::int32_t DecodeEntryCode(char16_t first, char16_t second) {
  return (static_cast<std::int32_t>(text::Cp1252Byte(first)) - 34) * 96 +
         (static_cast<std::int32_t>(text::Cp1252Byte(second)) - 34);
}

std::u16string EncodeEntryCode(int entry) {
  return {text::Cp1252Char(static_cast<unsigned char>(entry / 96 + 34)),
          text::Cp1252Char(static_cast<unsigned char>(entry % 96 + 34))};
}

std::vector<std::u16string> ParseEntryLine(std::u16string_view line, EntryLayout layout,
                                           bool wholeGroupsOnly) {
  std::vector<std::u16string> codes;
  if (text::Trim(line).empty()) return codes;
  const std::size_t group = layout == EntryLayout::FourDigit ? 4 : 5;
  for (std::size_t at = 0; at < line.size(); at += group) {
    if (wholeGroupsOnly && line.size() - at < group) break;
    const std::u16string_view code = line.substr(at, group);
    codes.push_back(layout == EntryLayout::FourDigit ? std::u16string(code) : text::Trim(code));
  }
  return codes;
}

std::optional<char32_t> CodePointOf(std::u16string_view code) {
  if (code.empty() || code.size() > 6) return std::nullopt;
  char32_t value = 0;
  for (char16_t ch : code) {
    int digit = ch >= u'0' && ch <= u'9'   ? ch - u'0'
                : ch >= u'A' && ch <= u'F' ? ch - u'A' + 10
                : ch >= u'a' && ch <= u'f' ? ch - u'a' + 10
                                           : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + digit;
  }
  if (value > 0x10FFFF) return std::nullopt;
  return value;
}

std::u16string CharacterOfCode(std::u16string_view code) {
  const auto cp = CodePointOf(code);
  if (!cp || (*cp >= 0xD800 && *cp <= 0xDFFF)) return {};
  if (*cp < 0x10000) return std::u16string(1, static_cast<char16_t>(*cp));
  const char32_t w = *cp - 0x10000;
  return {static_cast<char16_t>(0xD800 + (w >> 10)), static_cast<char16_t>(0xDC00 + (w & 0x3FF))};
}

std::u16string CodeText(char32_t codePoint) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string code;
  for (int shift = codePoint > 0xFFFF ? 16 : 12; shift >= 0; shift -= 4) {
    code.push_back(kDigits[(codePoint >> shift) & 0xF]);
  }
  return code;
}

std::optional<std::u16string> FormatEntryLine(const std::vector<char32_t>& codePoints,
                                              EntryLayout layout) {
  std::u16string line;
  for (char32_t cp : codePoints) {
    if (cp > (layout == EntryLayout::FourDigit ? 0xFFFFu : 0xFFFFFu)) return std::nullopt;
    line += CodeText(cp);
    if (layout == EntryLayout::FiveChar && cp <= 0xFFFF) line.push_back(u' ');
  }
  return line;
}

bool IsStorableReading(std::u16string_view reading) {
  if (reading.empty() || reading.size() > kMaxReadingLength) return false;
  for (char16_t ch : reading) {
    if (ch <= u' ' || ch == u'!' || ch >= 0x7F || (ch >= u'A' && ch <= u'Z')) return false;
  }
  return true;
}

TableBytes FormatImeTable(const std::vector<TableEntry>& entries, EntryLayout layout) {
  if (entries.size() > static_cast<std::size_t>(kMaxEntries)) {
    return {{},
            std::to_string(entries.size()) + " entries, more than a table holds (" +
                std::to_string(kMaxEntries) + ")"};
  }
  std::u16string file;
  std::u16string index = u"!";
  std::set<std::u16string> seen;
  for (std::size_t n = 0; n < entries.size(); ++n) {
    const TableEntry& entry = entries[n];
    if (!IsStorableReading(entry.reading)) {
      return {{}, "reading \"" + text::ToUtf8(entry.reading) + "\" cannot be stored"};
    }
    if (!seen.insert(entry.reading).second) {
      return {{}, "reading \"" + text::ToUtf8(entry.reading) + "\" given twice"};
    }
    const auto line = FormatEntryLine(entry.codePoints, layout);
    if (!line) {
      return {{}, "a character of \"" + text::ToUtf8(entry.reading) + "\" does not fit the layout"};
    }
    file += *line + u"\r\n";
    index += EncodeEntryCode(static_cast<int>(n)) + u"!" + entry.reading + u" ";
  }
  file += index + u"\r\n";
  return {text::EncodeCp1252(file), {}};
}

}  // namespace tavrin::ime
