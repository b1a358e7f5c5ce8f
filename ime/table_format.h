// The input-method table format: entry lines of candidate characters, written in one of two
// layouts, and one index line of readings with the entry codes of their lines.
//
// A table file is 8-bit text (see text/cp1252.h); a line ends at CR or CR LF. Entry line n is
// line n of the file; the first line that starts with "!" is the index line, made of items
// entry code + "!" + reading + " ". Nothing after the index line is read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ime/ime_mode.h"

namespace tavrin::ime {

// Slots 0 to 9000: entry lines and the index line together.
inline constexpr int kTableSlots = 9001;
inline constexpr int kMaxEntries = kTableSlots - 1;
// A lookup sees 16 characters of the index line: the entry code, "!", the reading and its
// closing space, so a reading that can be found has at most 12 characters.
inline constexpr std::size_t kMaxReadingLength = 12;
// The candidate arrays of the candidate window hold 101 codes.
inline constexpr std::size_t kMaxCandidates = 101;

enum class EntryLayout {
  FourDigit,  // 4 hex digits per character, nothing between: "4E004E8C" (BMP only)
  FiveChar,   // 5 characters per character: "4E00 " below U+10000, "2A6D6" from there up
};

// The layout in which the main program reads the table of a mode: five characters for the two
// Nom modes, four digits for the others.
EntryLayout EntryLayoutOf(ImeMode mode);

// Entry number of an entry code in the main program's form: (byte 1 - 34) * 96 + (byte 2 - 34),
// bytes of the 8-bit code page. 0x22 0x22 is entry 0, 0x23 0x22 entry 96.
std::int32_t DecodeEntryCode(char16_t first, char16_t second);

// The two characters of entry n (0 to 9000) in the same form; never "!" or a space.
std::u16string EncodeEntryCode(int entry);

// The candidate codes of an entry line as they are read for the candidate pages: successive
// groups of 4 characters (4-digit layout) or of 5 characters without their spaces (5-character
// layout); a last shorter group is read as well unless wholeGroupsOnly. A line of spaces alone
// has no candidates.
std::vector<std::u16string> ParseEntryLine(std::u16string_view line, EntryLayout layout,
                                           bool wholeGroupsOnly = false);

// The code point of a candidate code (hex digits in either case), or nothing for a code that is
// no hexadecimal number of a code point.
std::optional<char32_t> CodePointOf(std::u16string_view code);

// The character of a candidate code as UTF-16 (a surrogate pair from U+10000 up); empty for a
// code that is no code point.
std::u16string CharacterOfCode(std::u16string_view code);

// A code point as a table writes it: upper-case hex, 4 digits, 5 from U+10000 up.
std::u16string CodeText(char32_t codePoint);

// An entry line in a layout; nothing when a character cannot be written in it (beyond U+FFFF
// in the 4-digit layout, beyond U+FFFFF in either).
std::optional<std::u16string> FormatEntryLine(const std::vector<char32_t>& codePoints,
                                              EntryLayout layout);

// Whether a text can be stored as a reading: 1 to 12 characters of printable ASCII other than
// "!" and space, lower case (the lookup searches the lower case).
bool IsStorableReading(std::u16string_view reading);

struct TableEntry {
  std::u16string reading;
  std::vector<char32_t> codePoints;
};

// A whole table file in the main program's form: entry i on line i, then the index line with
// one item per entry in the order given, lines ended by CR LF. Fails with a message when there
// are more than 9000 entries, a reading is not storable or given twice, or a character does not
// fit the layout.
struct TableBytes {
  std::string bytes;
  std::string error;  // empty on success
};
TableBytes FormatImeTable(const std::vector<TableEntry>& entries, EntryLayout layout);

}  // namespace tavrin::ime
