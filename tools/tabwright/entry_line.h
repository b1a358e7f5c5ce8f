// Entry lines as the table editor builds them from the character box and shows them in it: the
// characters of one reading, written in the table's layout (see ime/table_format.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ime/table_format.h"

namespace tavrin::tabwright {

// UTF-16 units up to this value (line breaks, Latin and Vietnamese letters, punctuation) are no
// Hán or Nôm character and are dropped from what the character box holds.
inline constexpr char16_t kLastDroppedUnit = 9000;

// The code point of a surrogate pair as a table writes it: upper-case hex, five digits.
std::u16string SurogateToUni(char16_t high, char16_t low);

// The surrogate pair of a code point from U+10000 up, given as hex text; empty for a text that
// is no such code point.
std::u16string HexToSurrogate(std::u16string_view hex);

enum class EntryRefusal {
  None,
  Supplementary,  // a character the layout cannot write (beyond U+FFFF in four digits)
  TooMany,        // more characters than the candidate pages hold
};

struct BuiltEntry {
  std::u16string CodeText;  // the entry line; empty when the box holds no Hán or Nôm character
  EntryRefusal refusal = EntryRefusal::None;
  // For Supplementary: the first character that does not fit; for TooMany: their number.
  char32_t firstUnfit = 0;
  std::size_t characters = 0;
};

// The entry line of the character box's text: every unit above 9000 and every surrogate pair as
// one character, in order; lone surrogates and the units up to 9000 dropped.
BuiltEntry BuildEntryLine(std::u16string_view box, ime::EntryLayout layout);

// The code points of an entry line in order; groups that are no code point are left out.
std::vector<char32_t> EntryCodePoints(std::u16string_view line, ime::EntryLayout layout);

// The characters of an entry line as the character box shows them; groups that are no code point
// are left out.
std::u16string EntryCharacters(std::u16string_view line, ime::EntryLayout layout);

}  // namespace tavrin::tabwright
