#include "data/punctuation.h"

#include <iconv.h>

#include <array>
#include <cstdio>

namespace tavrin::data {

std::span<const ReadPunctuation> Punctuation() {
  static constexpr std::array<ReadPunctuation, 20> kMarks = {{
      {U'\u2026', u"..."},  // …
      {U'\u3001', u","},    // 、 the enumeration comma
      {U'\u3002', u"."},    // 。
      {U'\u3008', u"\""},   // 〈
      {U'\u3009', u"\""},   // 〉
      {U'\u300A', u"\""},   // 《
      {U'\u300B', u"\""},   // 》
      {U'\u300C', u"\""},   // 「
      {U'\u300D', u"\""},   // 」
      {U'\u300E', u"\""},   // 『
      {U'\u300F', u"\""},   // 』
      {U'\uFF01', u"!"},    // ！
      {U'\uFF08', u"("},    // （
      {U'\uFF09', u")"},    // ）
      {U'\uFF0C', u","},    // ，
      {U'\uFF0D', u"-"},    // － the mark a paragraph's end is read as
      {U'\uFF0E', u"."},    // ．
      {U'\uFF1A', u":"},    // ：
      {U'\uFF1B', u";"},    // ；
      {U'\uFF1F', u"?"},    // ？
  }};
  return kMarks;
}

std::u16string Big5KeyByConverter(char32_t codePoint) {
  const iconv_t converter = iconv_open("BIG5", "UTF-32LE");
  if (converter == reinterpret_cast<iconv_t>(-1)) return {};
  char in[4];
  for (int i = 0; i < 4; ++i) in[i] = static_cast<char>((codePoint >> (8 * i)) & 0xFF);
  char out[4];
  char* inAt = in;
  char* outAt = out;
  std::size_t inLeft = sizeof in, outLeft = sizeof out;
  const bool converted = iconv(converter, &inAt, &inLeft, &outAt, &outLeft) != std::size_t(-1);
  iconv_close(converter);
  if (!converted || outAt - out != 2) return {};
  char hex[5];
  std::snprintf(hex, sizeof hex, "%02x%02x", static_cast<unsigned char>(out[0]),
                static_cast<unsigned char>(out[1]));
  return std::u16string(hex, hex + 4);
}

}  // namespace tavrin::data
