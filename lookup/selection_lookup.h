// The lookup of a selection: the first Hán or Nôm character of the selection's rich text, and
// the dictionary page it is shown on.
//
// The rich text is read as a word processor writes it: "\u" escapes (signed 16-bit, a character
// beyond U+FFFF as two escapes; the fallback after each passed over), or, from an application
// that writes the Big5 code page, "\'xx" escapes of Big5 bytes: in a document of that code page
// or a run of a Big5 font only (see rich_text_reader.h). Only the document's text is read: the
// font table and the other groups that hold no text (styles, colours, "\*" destinations) are
// passed over, so the name of a font never stands for the selection.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ime/ime_table.h"
#include "lookup/page_address.h"

namespace tavrin::lookup {

// The code point of a surrogate pair. The low surrogate may be written either way rich text
// writes it: negative (56320 - 65536 = -9216) or as it stands (56320).
char32_t CombineSurrogates(int high, int low);

// The first character of 10000 or more (a Hán or Nôm character; Vietnamese letters are below)
// among the first 1500 "\u" escapes, a pair of escapes read as one character. Nothing when
// there is none.
std::optional<char32_t> ScanUnicodeEscapes(std::string_view richText);

// The Big5 key of the first "\'" escape of a lead byte (81 to FE) in Big5 text: the lead byte
// and the trail byte after it, four lower-case hex digits ("\'a4\'a4" and "\'a4@" give "a4a4"
// and "a440"). The trail byte is a literal character, an escaped backslash or brace ("\\", "\{",
// "\}"), or else the next "\'" escape. Nothing when there is no such escape or no trail byte.
std::optional<std::u16string> ScanBig5Key(std::string_view richText);

// The page LookupSelection shows for the selection's rich text: its first Hán or Nôm character,
// found by the "\u" scan or else by its Big5 key. In a Hán mode a character listed in the code
// pairs stands for its partner, and a character without a Hán page is shown on its Nôm page; in
// a Nôm mode a character without a Nôm page is shown on its Hán page. Nothing when no character
// is found or no mode is marked.
std::optional<std::string> SelectionPage(std::string_view richText, const ime::ImeTable& table,
                                         ModeMarks marks);

}  // namespace tavrin::lookup
