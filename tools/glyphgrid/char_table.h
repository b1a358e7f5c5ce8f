// What Glyphgrid shows, apart from its window: the blocks of its lists, the start code of the
// table from what the user typed or pressed, and the HTML of 32 characters with their codes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tavrin::glyphgrid {

inline constexpr char16_t kProgramName[] = u"Glyphgrid";
inline constexpr std::int32_t kFirstCode = 32;
// Users of Nôm need the CJK extensions beyond U+FFFF, so the table runs to the last code point.
inline constexpr std::int32_t kLastCode = 0x10FFFF;
inline constexpr std::int32_t kPageCodes = 32;

inline constexpr char16_t kPageHead[] = u"<HTML>\r\n<BODY>\r\n";
inline constexpr char16_t kPageTail[] = u"</BODY>\r\n</HTML>";

struct Block {
  std::u16string_view item;  // the text of the list item
  std::int32_t start;
};

// The block list Combo2, in its order.
std::span<const Block> Blocks();
// The second row: the CJK extensions and the Private Use Areas, where Nôm fonts keep their extra
// characters.
std::span<const Block> ExtensionBlocks();

// The first code of the table from the text typed into the start-code box: a decimal number or
// "&H" and hexadecimal digits at its start (else 0), to the nearest whole number with a half to
// the even one, then clamped: below kFirstCode to kFirstCode, past the last code point to the
// last full page.
std::int32_t StartCodeOf(std::u16string_view typed);
// ">+" and "<-": a page on, a page back, clamped as above.
std::int32_t NextStart(std::int32_t startCode);
std::int32_t PreviousStart(std::int32_t startCode);

// The label of a cell: the code in decimal, at least five digits.
std::u16string CodeLabel(std::int32_t code);

// `TableBody`: four rows of eight cells from startCode, each with its label and its character; a
// row stops at the last code point. The font face and the characters are written as HTML text,
// so "<" and "&" show as themselves.
std::u16string TableBodyOf(std::u16string_view fontFace, std::int32_t startCode);

}  // namespace tavrin::glyphgrid
