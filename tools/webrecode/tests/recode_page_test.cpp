#include "tools/webrecode/recode_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "text/cp1252.h"

namespace tavrin::webrecode {
namespace {

// The text holds part (HasSubstr takes no UTF-16 text).
MATCHER_P(HasText, part, "") {
  return std::u16string_view(arg).find(std::u16string_view(part)) != std::u16string_view::npos;
}

TEST(PageOf, TwoLinesAreSeparatedByBrInsideTheFont) {
  EXPECT_EQ(PageOf(Encoding::Big5, u"\u00A4\u00A4\r\n\u00A4\u00E5"),
            u"<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=big5\">"
            u"</HEAD><BODY bgcolor=\"#EEFFFF\">\r\n"
            u"<FONT FACE=\"Lotusink\" LANG=\"ZH-TW\" SIZE=5 COLOR=\"#0000AA\">\r\n"
            u"\u00A4\u00A4<br>\u00A4\u00E5\r\n</FONT></BODY></HTML>");
}

TEST(PageOf, TheTwoEncodingsDifferOnlyInTheHead) {
  const std::u16string text = u"ab\r\ncd";
  const std::u16string big5 = PageOf(Encoding::Big5, text);
  const std::u16string gb = PageOf(Encoding::Gb, text);
  EXPECT_EQ(big5.substr(PageHead(Encoding::Big5).size()), gb.substr(PageHead(Encoding::Gb).size()));
  EXPECT_TRUE(big5.starts_with(PageHead(Encoding::Big5)));
  // A name browsers know, which reads GB2312 and GBK too.
  EXPECT_THAT(PageHead(Encoding::Gb), HasText(u"<Meta charset=GB18030>"));
}

TEST(CleanedText, DropsTheTagsOfAnEarlierPageAndMarksLineEnds) {
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {
      {u"a<br>b<BR>c</FONT>d</font>e", u"abcde"},
      {u"a\r\nb", u"a<br>b"},
      {u"a<br>\r\nb", u"a<br>b"},  // a page pasted again keeps one break per line
      {u"<FONT SIZE=5>a<Br>b</Font>", u"<FONT SIZE=5>a<Br>b</Font>"},  // exact comparison
      {u"a\nb\rc", u"a\nb\rc"},
      {u"</FO</FONT>NT>", u"</FONT>"},  // each tag is taken out once, in its turn
  };
  for (const auto& [text, cleaned] : cases) EXPECT_EQ(CleanedText(text), cleaned);
}

TEST(PageFileBytes, WritesEachCharacterAsItsByte) {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += char(b);
  EXPECT_EQ(PageFileBytes(text::DecodeCp1252(bytes)), bytes + "\r\n");
  EXPECT_EQ(PageFileBytes(u""), "\r\n");
}

}  // namespace
}  // namespace tavrin::webrecode
