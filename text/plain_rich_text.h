// The rich text a word processor writes for plain text, for a selection offered as plain text
// only: the lookup and the transliteration read every selection as rich text.
#pragma once

#include <string>
#include <string_view>

namespace tavrin::text {

// Characters of the 8-bit code page (Windows-1252) stay as they are, or "\'xx" for the bytes 80
// to FF; backslash and braces are escaped, line ends become "\par", tabs "\tab". Every other
// character is a "\uN?" escape of its UTF-16 units, N signed 16-bit: 越 is "\u36234?", 𠀀 (a
// surrogate pair) "\u-10176?\u-9216?".
std::string PlainTextRichText(std::u16string_view text);

}  // namespace tavrin::text
