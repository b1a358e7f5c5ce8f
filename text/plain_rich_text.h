// The rich text of plain text, for a selection offered as plain text only: the lookup and the
// transliteration read every selection as rich text.
#pragma once

#include <string>
#include <string_view>

namespace tavrin::text {

// ASCII stays as it is; backslash and braces are escaped, line ends become "\par", tabs "\tab",
// other control characters "\'xx". Every character outside ASCII is a "\uN?" escape of its
// UTF-16 units, N signed 16-bit, with "?" for readers without Unicode: é is "\u233?", 越
// "\u-29302?", 𠀀 (a surrogate pair) "\u-10176?\u-9216?". The text names no code page's
// bytes, so no reader can take a Vietnamese letter for half of a Big5 character.
std::string PlainTextRichText(std::u16string_view text);

}  // namespace tavrin::text
