#include "tools/glyphgrid/char_table.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "text/u16.h"

namespace tavrin::glyphgrid {
namespace {

constexpr Block kBlocks[] = {
    {u"ASCII thấp (32-127)", 32}, {u"ASCII cao (128-255)", 128}, {u"Chữ cái Tiếng Nga", 1040},
    {u"Chữ cái Arập", 1569},      {u"Chữ cái Thái", 3585},       {u"Unicode Việt", 7840},
    {u"Kí tự kẻ khung", 9472},    {u"Dấu phân cách câu", 12289}, {u"Chữ Nhật Hiragana", 12353},
    {u"Chữ Hán CJK", 19968},      {u"Chữ Hàn", 45000},
};

constexpr Block kExtensionBlocks[] = {
    {u"Chữ Hán mở rộng A (U+3400)", 0x3400},   {u"Chữ Hán mở rộng B (U+20000)", 0x20000},
    {u"Chữ Hán mở rộng C (U+2A700)", 0x2A700}, {u"Chữ Hán mở rộng D (U+2B740)", 0x2B740},
    {u"Chữ Hán mở rộng E (U+2B820)", 0x2B820}, {u"Chữ Hán mở rộng F (U+2CEB0)", 0x2CEB0},
    {u"Chữ Hán mở rộng G (U+30000)", 0x30000}, {u"Vùng dùng riêng (U+E000)", 0xE000},
    {u"Vùng dùng riêng A (U+F0000)", 0xF0000}, {u"Vùng dùng riêng B (U+100000)", 0x100000},
};

// The page after the last code point is the last one allowed; past it the start steps back to the
// last full page.
constexpr std::int32_t kPastLast = kLastCode + 1;

std::int32_t Clamped(double start) {
  if (start < kFirstCode) return kFirstCode;
  if (start > kPastLast) return kPastLast - kPageCodes;
  return static_cast<std::int32_t>(start);
}

std::string AsciiPrefix(std::u16string_view text) {
  std::string ascii;
  for (char16_t c : text) {
    if (c >= 0x80) break;
    ascii += static_cast<char>(c);
  }
  return ascii;
}

// The value of a number at the start of the text, as the start-code box reads it: "&H" and hex
// digits, or a decimal number with its sign, fraction and exponent; 0 when there is none.
double LeadingNumber(std::u16string_view typed) {
  const std::string text = AsciiPrefix(text::Trim(typed));
  if (text.size() >= 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h')) {
    double value = 0;
    for (char c : text.substr(2)) {
      int digit = 0;
      if (std::from_chars(&c, &c + 1, digit, 16).ec != std::errc()) break;
      value = value * 16 + digit;
    }
    return value;
  }
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;  // from_chars takes no plus sign
  // Only digits make a number: from_chars would also read "inf" and "nan".
  const char* digits = first != last && *first == '-' ? first + 1 : first;
  if (digits == last || !(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.')) {
    return 0;
  }
  double value = 0;
  if (std::from_chars(first, last, value).ec != std::errc()) return 0;
  return value;
}

void AppendCharacter(std::u16string& out, std::int32_t code) {
  if (code > 0xFFFF) {
    const std::int32_t above = code - 0x10000;
    out += static_cast<char16_t>(0xD800 + (above >> 10));
    out += static_cast<char16_t>(0xDC00 + (above & 0x3FF));
  } else {
    out += text::HtmlText(std::u16string(1, static_cast<char16_t>(code)));
  }
}

}  // namespace

std::span<const Block> Blocks() { return kBlocks; }
std::span<const Block> ExtensionBlocks() { return kExtensionBlocks; }

std::int32_t StartCodeOf(std::u16string_view typed) {
  // nearbyint rounds in the default mode, to nearest with a half to the even neighbour.
  const double value = std::nearbyint(LeadingNumber(typed));
  return Clamped(std::isnan(value) ? 0 : value);
}

std::int32_t NextStart(std::int32_t startCode) { return Clamped(double(startCode) + kPageCodes); }

std::int32_t PreviousStart(std::int32_t startCode) {
  return Clamped(double(startCode) - kPageCodes);
}

std::u16string CodeLabel(std::int32_t code) {
  std::u16string label;
  for (char c : std::to_string(code)) label += static_cast<char16_t>(c);
  if (label.size() < 5) label.insert(0, 5 - label.size(), u'0');
  return label;
}

std::u16string TableBodyOf(std::u16string_view fontFace, std::int32_t startCode) {
  std::u16string body = u"<FONT FACE=\"" + text::HtmlText(fontFace) +
                        u"\" SIZE=3 COLOR=\"#0000ff\">"
                        u"<TABLE  BORDER SIZE=2 CELLSPACING=1 BORDERCOLOR=\"#000000\" "
                        u"CELLPADDING=7 WIDTH=200>\r\n";
  for (int row = 0; row < 4; ++row) {
    body += u"<TR>\r\n";
    for (int column = 1; column <= 8; ++column) {
      const std::int32_t code = startCode + 8 * row + column - 1;
      if (code > kLastCode) break;
      body += u"<TD><P ALIGN=\"CENTER\"><FONT SIZE=2 COLOR=\"#ff0000\">" + CodeLabel(code) +
              u"<BR></FONT><FONT SIZE=5  COLOR=\"#0000ff\">";
      AppendCharacter(body, code);
      body += u"</FONT></P></TD>";
    }
    body += u"</TR>\r\n";
  }
  body += u"</TABLE></FONT>\r\n";
  return body;
}

}  // namespace tavrin::glyphgrid
