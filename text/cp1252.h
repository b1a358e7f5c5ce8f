// The program's 8-bit code page: Windows-1252, one character per byte. Files are bytes; every
// 8-bit text (the legacy Vietnamese sets included) is held as the characters of these bytes.
#pragma once

#include <string>
#include <string_view>

namespace tavrin::text {

// The five bytes 1252 leaves undefined (81 8D 8F 90 9D) stand for the C1 controls of the same
// value, so that every byte survives a round trip.
char16_t Cp1252Char(unsigned char byte);

// The byte of a character, or '?' for a character the code page has no byte for.
unsigned char Cp1252Byte(char16_t ch);

std::u16string DecodeCp1252(std::string_view bytes);
std::string EncodeCp1252(std::u16string_view text);

}  // namespace tavrin::text
