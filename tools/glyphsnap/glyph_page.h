// What Glyphsnap shows and says, apart from its window: the colour as HTML writes it, the one
// character the box keeps, the preview page and the quick help.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrin::glyphsnap {

inline constexpr char16_t kProgramName[] = u"Glyphsnap";
inline constexpr char16_t kInitialFont[] = u"Lotusink";

// A colour value 0x00BBGGRR as six upper-case hex digits red, green, blue: 255 gives "FF0000".
std::u16string mauHTML(std::uint32_t colour);

// The first character of the box's text after its leading spaces; a character beyond U+FFFF
// (two UTF-16 units) stays whole. Nothing when the box holds only spaces.
std::optional<std::u16string> FirstCharacter(std::u16string_view boxText);

// The page of the preview: the character at 72 pixels in the font and colour. The character and
// the font name are written as HTML text, so "<" or "&" show as themselves.
std::u16string PreviewPageOf(std::u16string_view fontName, std::u16string_view colourHtml,
                             std::u16string_view character);

// The lines of the "?" button's message, each ended by CR LF.
std::u16string QuickHelp();

}  // namespace tavrin::glyphsnap
