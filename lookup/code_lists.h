// The three code lists of "big5uni.idx", searched by code point and by Big5 key.
//
// Line 1, the Big5 list: "/" then entries of key (four lower-case hex digits of the Big5 code,
// lead byte first) + decimal code point + "/". Line 2, the code pairs: partner A and character
// B, five decimal digits each, then "/". Line 3, the Nôm list: decimal code points, each
// followed by "/".
//
// A code point is found only as a whole number of its entry, never as the tail of a longer one:
// 31072 is not in "/131072/", and 7879 is not the code of "/a5d727879/".
#pragma once

#include <optional>
#include <string_view>

namespace tavrin::lookup {

// The code point of the entry of a Big5 key in the Big5 list (the digits of the five characters
// after the key); nothing for a key that is not four characters or not listed.
std::optional<char32_t> Big5CodeOf(std::u16string_view big5UniLine1, std::u16string_view key);

// Whether a character has a Hán page: its code point is an entry of the Big5 list.
bool InBig5List(std::u16string_view big5UniLine1, char32_t codePoint);

// Whether a character has a Nôm page: its code point is an entry of the Nôm list.
bool InNomList(std::u16string_view big5UniLine3, char32_t codePoint);

}  // namespace tavrin::lookup
