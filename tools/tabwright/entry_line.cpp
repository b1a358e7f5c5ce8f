#include "tools/tabwright/entry_line.h"

#include <vector>

namespace tavrin::tabwright {
namespace {

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

char32_t PairValue(char16_t high, char16_t low) {
  return (static_cast<char32_t>(high) - 0xD800) * 1024 + 0x10000 + (low - 0xDC00);
}

}  // namespace

std::u16string SurogateToUni(char16_t high, char16_t low) {
  return ime::CodeText(PairValue(high, low));
}

std::u16string HexToSurrogate(std::u16string_view hex) {
  const auto cp = ime::CodePointOf(hex);
  if (!cp || *cp < 0x10000) return {};
  return ime::CharacterOfCode(hex);
}

BuiltEntry BuildEntryLine(std::u16string_view box, ime::EntryLayout layout) {
  std::vector<char32_t> codePoints;
  for (std::size_t i = 0; i < box.size(); ++i) {
    const char16_t unit = box[i];
    if (IsHigh(unit)) {
      // A high surrogate counts only with its low partner; alone it is dropped like a low one.
      if (i + 1 < box.size() && IsLow(box[i + 1])) codePoints.push_back(PairValue(unit, box[++i]));
    } else if (unit > kLastDroppedUnit && !IsLow(unit)) {
      codePoints.push_back(unit);
    }
  }
  BuiltEntry built;
  built.characters = codePoints.size();
  if (codePoints.size() > ime::kMaxCandidates) {
    built.refusal = EntryRefusal::TooMany;
    return built;
  }
  const auto line = ime::FormatEntryLine(codePoints, layout);
  if (!line) {
    built.refusal = EntryRefusal::Supplementary;
    const char32_t last = layout == ime::EntryLayout::FourDigit ? 0xFFFF : 0xFFFFF;
    for (char32_t cp : codePoints) {
      if (cp > last) {
        built.firstUnfit = cp;
        break;
      }
    }
    return built;
  }
  built.CodeText = *line;
  return built;
}

std::vector<char32_t> EntryCodePoints(std::u16string_view line, ime::EntryLayout layout) {
  std::vector<char32_t> codePoints;
  for (const std::u16string& code : ime::ParseEntryLine(line, layout)) {
    const auto cp = ime::CodePointOf(code);
    if (cp && (*cp < 0xD800 || *cp > 0xDFFF)) codePoints.push_back(*cp);
  }
  return codePoints;
}

std::u16string EntryCharacters(std::u16string_view line, ime::EntryLayout layout) {
  std::u16string shown;
  for (char32_t cp : EntryCodePoints(line, layout)) {
    if (cp >= 0x10000) {
      shown += HexToSurrogate(ime::CodeText(cp));
    } else {
      shown.push_back(static_cast<char16_t>(cp));
    }
  }
  return shown;
}

}  // namespace tavrin::tabwright
