#include "ime/rich_text.h"

#include <algorithm>
#include <cmath>

#include "ime/table_format.h"
#include "text/cp1252.h"
#include "text/u16.h"

namespace tavrin::ime {
namespace {

// Both texts name their font for every class of characters ("\loch", "\hich", "\dbch", each with
// "\af0") as well as "\f0" for the text: a word processor draws Hán and Nôm in the font of the
// double-byte class, and without it takes its own Asian font, which may lack them (LibreOffice
// Writer shows empty boxes).
constexpr std::string_view kHanNomHead =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset1 "
    "Lotusink U;}}\\uc1\\pard\\loch\\af0\\hich\\af0\\dbch\\af0\\f0\\fs";

constexpr std::string_view kVietHead =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 ";
constexpr std::string_view kVietAfterFont =
    ";}}{\\colortbl ;\\red0\\green0\\blue0;}\\viewkind4\\uc1\\pard\\cf1"
    "\\loch\\af0\\hich\\af0\\dbch\\af0\\f0\\";

std::string UnicodeEscape(std::uint16_t unit) {
  return "\\u" + std::to_string(static_cast<std::int16_t>(unit)) + "\\'3f";
}

std::string HexEscape(char16_t ch) {
  constexpr char kDigits[] = "0123456789abcdef";
  return std::string("\\'") + kDigits[(ch >> 4) & 0xF] + kDigits[ch & 0xF];
}

}  // namespace

// Half points must be a whole number in rich text; a fractional point size such as 10.25 is
// rounded to the nearest half point.
std::string RichTextHalfPoints(double points) {
  const double size = points >= kSmallestFontSize ? std::min(points, kLargestFontSize)
                                                  : kSmallestFontSize;  // NaN too
  return std::to_string(std::lround(size * 2));
}

std::string RichTextFontName(std::u16string_view name) {
  std::string out;
  for (char16_t ch : name) {
    if (ch == u'\\' || ch == u'{' || ch == u'}') {
      out += '\\';
      out += static_cast<char>(ch);
    } else if (ch == u';' || ch < 0x20 || ch == 0x7F) {
      out += HexEscape(ch);
    } else if (ch > 0x7F) {
      out += "\\u" + std::to_string(static_cast<std::int16_t>(ch)) + "?";
    } else {
      out += static_cast<char>(ch);
    }
  }
  return out;
}

SurrogatePair SurrogatesOf(char32_t codePoint) {
  const char32_t offset = codePoint - 0x10000;
  return {static_cast<std::uint16_t>(0xD800 + (offset >> 10)),
          static_cast<std::uint16_t>(0xDC00 + (offset & 0x3FF))};
}

std::string To_SurrogateC(std::u16string_view code, SurrogatePair& pair) {
  pair = SurrogatesOf(CodePointOf(code).value_or(0));
  return "\\u" + std::to_string(static_cast<std::int16_t>(pair.high)) + "?\\u" +
         std::to_string(pair.low) + "?";
}

std::string HanNomRichText(std::u16string_view code, double nomFontSize) {
  std::string escape;
  if (code.size() == 5) {
    SurrogatePair pair;
    escape = To_SurrogateC(code, pair);
  } else {
    escape = UnicodeEscape(static_cast<std::uint16_t>(CodePointOf(code).value_or(0)));
  }
  return std::string(kHanNomHead) + RichTextHalfPoints(nomFontSize) + escape + "}";
}

std::string VietRichText(std::u16string_view text, std::u16string_view vnFontName, int vnFontSize,
                         const viet::LetterTables& letters) {
  std::string body;
  for (char16_t ch : text) {
    const bool isLetter = viet::UnicodeLetterSlot(ch, letters) >= 0;
    if (isLetter && ch > 0xFF) {
      body += "\\u" + std::to_string(static_cast<int>(ch)) + "\\'3f";
    } else {
      if (ch == u'\\' || ch == u'{' || ch == u'}') body += '\\';
      body += static_cast<char>(text::Cp1252Byte(ch));
    }
  }
  return std::string(kVietHead) + RichTextFontName(vnFontName) + std::string(kVietAfterFont) +
         "fs" + RichTextHalfPoints(vnFontSize) + " " + body + "}";
}

}  // namespace tavrin::ime
