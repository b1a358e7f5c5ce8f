#include "tools/webrecode/recode_page.h"

#include "text/cp1252.h"
#include "text/u16.h"

namespace tavrin::webrecode {

std::u16string PageHead(Encoding encoding) {
  switch (encoding) {
    case Encoding::Big5:
      return u"<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
             u"charset=big5\"></HEAD><BODY bgcolor=\"#EEFFFF\">";
    case Encoding::Gb:
      return u"<HTML><HEAD><Meta charset=GB18030></Meta></HEAD><BODY bgcolor=\"#EEFFFF\">";
  }
  return {};
}

std::u16string CleanedText(std::u16string_view text) {
  std::u16string cleaned(text);
  for (std::u16string_view tag : {u"<br>", u"<BR>", u"</FONT>", u"</font>"}) {
    cleaned = text::ReplaceAll(cleaned, tag, u"");
  }
  return text::ReplaceAll(cleaned, u"\r\n", u"<br>");
}

std::u16string PageOf(Encoding encoding, std::u16string_view text) {
  return PageHead(encoding) +
         u"\r\n<FONT FACE=\"Lotusink\" LANG=\"ZH-TW\" SIZE=5 COLOR=\"#0000AA\">\r\n" +
         CleanedText(text) + u"\r\n</FONT></BODY></HTML>";
}

std::string PageFileBytes(std::u16string_view page) { return text::EncodeCp1252(page) + "\r\n"; }

}  // namespace tavrin::webrecode
