#include "tools/glyphsnap/glyph_page.h"

#include <gtest/gtest.h>

namespace tavrin::glyphsnap {
namespace {

TEST(mauHTML, WritesRedGreenBlueFromTheColourValue) {
  const std::pair<std::uint32_t, std::u16string> cases[] = {
      {0x000000FF, u"FF0000"},  // pure red
      {0x00FF0000, u"0000FF"},  // pure blue
      {0x0000FF00, u"00FF00"}, {0x00000000, u"000000"},
      {0x00123456, u"563412"}, {0x00ABCDEF, u"EFCDAB"},  // upper case
  };
  for (const auto& [colour, html] : cases) EXPECT_EQ(mauHTML(colour), html) << colour;
}

TEST(FirstCharacter, KeepsOneCharacterAfterLeadingSpaces) {
  const std::pair<std::u16string, std::optional<std::u16string>> cases[] = {
      {u"ab", u"a"},
      {u"  ab ", u"a"},
      {u"\U0002029B", u"\U0002029B"},   // beyond U+FFFF: both halves
      {u"\U0002029Bx", u"\U0002029B"},  // and nothing after it
      {u" \U0002029B\U0002029B", u"\U0002029B"},
      {u"\xD840x", u"\xD840"},  // a lone half is a unit of its own
      {u"   ", std::nullopt},
      {u"", std::nullopt},
  };
  for (const auto& [box, kept] : cases) EXPECT_EQ(FirstCharacter(box), kept);
}

TEST(PreviewPageOf, IsTheFontTagAroundTheCharacter) {
  const std::u16string head =
      u"<HTLM>\r\n<BODY>\r\n"
      u"<META content=\"text/html; charset=x-user-defined\" http-equiv=Content-Type>\r\n";
  const std::u16string tail = u"</P>\r\n</FONT></BODY>\r\n</HTLM>\r\n";
  // Before a colour is chosen the colour is empty and the page says only "#".
  EXPECT_EQ(PreviewPageOf(u"Lotusink", u"", u"\U0002029B"),
            head + u"<FONT FACE=\"Lotusink\" COLOR=\"#\" style=\"font-size:72px\">\r\n<P>" +
                u"\U0002029B" + tail);
  EXPECT_EQ(PreviewPageOf(u"Hanazono", u"0000FF", u"a"),
            head + u"<FONT FACE=\"Hanazono\" COLOR=\"#0000FF\" style=\"font-size:72px\">\r\n<P>" +
                u"a" + tail);
}

TEST(PreviewPageOf, MarkupCharactersShowAsThemselves) {
  EXPECT_NE(PreviewPageOf(u"X", u"", u"<").find(u"<P>&lt;</P>"), std::u16string::npos);
  EXPECT_NE(PreviewPageOf(u"X", u"", u"&").find(u"<P>&amp;</P>"), std::u16string::npos);
  EXPECT_NE(PreviewPageOf(u"A \"B\"", u"", u"a").find(u"FACE=\"A &quot;B&quot;\""),
            std::u16string::npos);
}

}  // namespace
}  // namespace tavrin::glyphsnap
