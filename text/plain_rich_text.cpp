#include "text/plain_rich_text.h"

#include <cstdint>

#include "text/cp1252.h"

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
    const unsigned char byte = Cp1252Byte(ch);
    if (ch == u'\r' || ch == u'\n') {
      if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      body += "\\par\r\n";
    } else if (ch == u'\t') {
      body += "\\tab ";
    } else if (ch == u'\\' || ch == u'{' || ch == u'}') {
      body += {'\\', static_cast<char>(ch)};
    } else if (Cp1252Char(byte) != ch) {  // no byte of the code page stands for it
      body += UnicodeEscape(ch);
    } else if (byte < 0x20 || byte >= 0x80) {
      body += ByteEscape(byte);
    } else {
      body += static_cast<char>(byte);
    }
  }
  return std::string(kHead) + body + "}";
}

}  // namespace tavrin::text
