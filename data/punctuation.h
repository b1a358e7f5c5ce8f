// The punctuation of Hán and Nôm text as the transliteration reads it. Classical and modern texts
// write full-width marks; the readings show the Vietnamese mark each stands for, so the popup's
// text keeps the sentences apart and the read-aloud pauses where the text does.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tavrin::data {

struct ReadPunctuation {
  char32_t codePoint;
  std::u16string_view reading;  // "-" for the paragraph mark: a line break of the readings
};

// The marks, in code point order.
std::span<const ReadPunctuation> Punctuation();

// A character's Big5 code in 4 lower-case hex digits, from the C library's Big5 converter; empty
// when Big5 has none.
std::u16string Big5KeyByConverter(char32_t codePoint);

}  // namespace tavrin::data
