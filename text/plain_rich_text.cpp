#include "text/plain_rich_text.h"

#include <cstdint>

namespace tavrin::text {
namespace {

constexpr std::string_view kHead =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"
    "\\uc1\\pard\\f0 ";

std::string ByteEscape(unsigned char byte) {
  static constexpr char kDigits[] = "0123456789abcdef";
  return {'\\', '\'', kDigits[byte >> 4], kDigits[byte & 0xF]};
}

std::string UnicodeEscape(char16_t unit) {
  return "\\u" + std::to_string(static_cast<std::int16_t>(unit)) + "?";
}

}  // namespace

std::string PlainTextRichText(std::u16string_view text) {
  std::string body;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t ch = text[i];
    if (ch == u'\r' || ch == u'\n') {
      if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      body += "\\par\r\n";
    } else if (ch == u'\t') {
      body += "\\tab ";
    } else if (ch == u'\\' || ch == u'{' || ch == u'}') {
      body += {'\\', static_cast<char>(ch)};
    } else if (ch >= 0x80) {
      // Never a byte of the code page: a reader takes "\'xx" in the code page it believes in,
      // and a byte E1 of "Hán" read as Big5 would be the lead byte of a Hán character.
      body += UnicodeEscape(ch);
    } else if (ch < 0x20 || ch == 0x7F) {
      body += ByteEscape(static_cast<unsigned char>(ch));
    } else {
      body += static_cast<char>(ch);
    }
  }
  return std::string(kHead) + body + "}";
}

}  // namespace tavrin::text
