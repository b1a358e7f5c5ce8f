#include "text/plain_rich_text.h"

#include <gtest/gtest.h>

namespace tavrin::text {
namespace {

constexpr std::string_view kHead =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"
    "\\uc1\\pard\\f0 ";

TEST(PlainTextRichText, EscapesEveryCharacterOutsideAscii) {
  const struct {
    std::u16string text;
    std::string body;
  } cases[] = {
      {u"abc", "abc"},
      {u"\u8D8A", "\\u-29302?"},  // signed 16-bit
      {u"\u4F60", "\\u20320?"},
      {u"vi\u1EC7t", "vi\\u7879?t"},
      {u"\U00020000", "\\u-10176?\\u-9216?"},  // a pair as two escapes
      // Letters of the 8-bit code page too: a "\'xx" byte may be read in another code page.
      {u"H\u00E1n caf\u00E9 \u20AC", "H\\u225?n caf\\u233? \\u8364?"},
      {u"\u201C\u00A4\u201D", "\\u8220?\\u164?\\u8221?"},
      {u"a\\b{c}", "a\\\\b\\{c\\}"},
      {u"a\r\nb\nc\rd\te", "a\\par\r\nb\\par\r\nc\\par\r\nd\\tab e"},
      {u"\x01\x7F", "\\'01\\'7f"},
      {u"?", "?"},
      {u"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlainTextRichText(c.text), std::string(kHead) + c.body + "}") << c.body;
  }
}

}  // namespace
}  // namespace tavrin::text
