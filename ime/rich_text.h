// The rich texts that mode "98" pastes into the application: one Hán or Nôm character in the
// Hán-Nôm font, or a Vietnamese syllable in the Vietnamese font.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "viet/letter_tables.h"

namespace tavrin::ime {

struct SurrogatePair {
  std::uint16_t high = 0;
  std::uint16_t low = 0;
};

SurrogatePair SurrogatesOf(char32_t codePoint);

// The font sizes the settings window's font dialog accepts, in points.
inline constexpr double kSmallestFontSize = 1;
inline constexpr double kLargestFontSize = 512;

// A size as rich text writes it, in half points, the nearest whole one; a size from the settings
// store outside what the settings window accepts is taken as the nearest it accepts.
std::string RichTextHalfPoints(double points);

// A font name as a font table entry holds it: the settings store may hold any text, and a "}" or
// a backslash in it would end the font table or start a control word. "\", "{", "}" are
// escaped, ";" (the end of the entry) and control characters written as \'xx, everything
// outside ASCII as \uN? (the default \uc1).
std::string RichTextFontName(std::u16string_view name);

// The escape of a 5-digit code ("20000" -> "\u-10176?\u56320?"); pair receives the surrogates.
std::string To_SurrogateC(std::u16string_view code, SurrogatePair& pair);

// The whole rich text of one character, its size twice nomFontSize in half points.
std::string HanNomRichText(std::u16string_view code, double nomFontSize);

// The whole rich text of a syllable. Unicode letters of the table above U+00FF become \u
// escapes; everything else (the bytes of an 8-bit set, ASCII) is written as its 1252 byte.
std::string VietRichText(std::u16string_view text, std::u16string_view vnFontName, int vnFontSize,
                         const viet::LetterTables& letters);

}  // namespace tavrin::ime
