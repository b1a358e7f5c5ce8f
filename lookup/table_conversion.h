// The conversion of the simplified-CangJie Nôm table from the 4-digit layout ("ncangjie.dxx") to
// the 5-character layout ("ncangjie.udx"), every character replaced by the one a code map gives it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrin::lookup {

// The code map (the first line of "machuan.txt") is a run of entries, each the old code point in
// decimal, ":", the new code point in decimal and "/". An entry is found only as a whole: the
// old code 1234 never matches inside "51234:...".
std::optional<char32_t> MappedCodePoint(std::u16string_view map, char32_t old);

// The new code of one 4-digit code of an entry line: the mapped character as a table writes it
// (4 hex digits and a space, or 5 digits from U+10000 up), or the code as it stands when the map
// has no character for it that the layout can hold.
std::u16string ConvertedCode(std::u16string_view map, std::u16string_view oldCode);

struct ConvertedTable {
  std::string bytes;         // the new table file, lines ended by CR LF
  std::u16string indexLine;  // copied unchanged as its last line
};

// One entry line is converted for every item of the index line (an item missing its closing
// space counts too; entries the table lacks become empty lines); the index line follows. Nothing
// when the table has no index line.
std::optional<ConvertedTable> ConvertTable(std::string_view tableBytes, std::u16string_view map);

}  // namespace tavrin::lookup
