#include "ime/rich_text.h"

#include <gtest/gtest.h>

#include "text/u16.h"

namespace tavrin::ime {
namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(HanNomRichText, IsTheWholeDocumentByteForByte) {
  EXPECT_EQ(HanNomRichText(u"4E00", 16),
            "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fmodern\\fprq1"
            "\\fcharset1 Lotusink U;}}\\uc1\\pard\\loch\\af0\\hich\\af0\\dbch\\af0\\f0\\fs32"
            "\\u19968\\'3f}");
}

TEST(HanNomRichText, EscapesEachRangeOfCodePoints) {
  const struct {
    std::u16string code;
    double size;
    std::string end;
  } cases[] = {
      {u"4E00", 16, "\\fs32\\u19968\\'3f}"},
      {u"8A9E", 16, "\\fs32\\u-30050\\'3f}"},  // signed 16-bit from U+8000 up
      {u"8a9e", 10.5, "\\fs21\\u-30050\\'3f}"},
      {u"20000", 16, "\\fs32\\u-10176?\\u56320?}"},
      {u"2A6D6", 12, "\\fs24\\u-10135?\\u57046?}"},
  };
  for (const auto& c : cases) {
    const std::string rtf = HanNomRichText(c.code, c.size);
    EXPECT_TRUE(EndsWith(rtf, c.end)) << rtf;
  }
}

TEST(To_SurrogateC, GivesTheEscapeAndThePair) {
  SurrogatePair pair;
  EXPECT_EQ(To_SurrogateC(u"20000", pair), "\\u-10176?\\u56320?");
  EXPECT_EQ(pair.high, 55360);
  EXPECT_EQ(pair.low, 56320);
  EXPECT_EQ(To_SurrogateC(u"10FFFF", pair), "\\u-9217?\\u57343?");
}

TEST(VietRichText, EscapesOnlyTableLettersAboveLatin1) {
  viet::LetterTables letters;
  viet::BuildLetterTables(letters, viet::kSetVietWareX);
  EXPECT_EQ(VietRichText(u"vi\u1EC7t", u"Arial", 12, letters),
            "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2"
            "\\fcharset0 Arial;}}{\\colortbl ;\\red0\\green0\\blue0;}\\viewkind4\\uc1\\pard\\cf1"
            "\\loch\\af0\\hich\\af0\\dbch\\af0\\f0\\fs24 vi\\u7879\\'3ft}");
  // á is a Latin-1 letter and an 8-bit syllable is written as its bytes.
  EXPECT_TRUE(EndsWith(VietRichText(u"m\u00E1", u"Arial", 12, letters), "\\fs24 m\xE1}"));
  EXPECT_TRUE(EndsWith(VietRichText(u"vi\u00E3\u00FBt", u"VNtimes new roman", 14, letters),
                       "\\fs28 vi\xE3\xFBt}"));
  EXPECT_TRUE(EndsWith(VietRichText(u"", u"Arial", 12, letters), "\\fs24 }"));
}

}  // namespace
}  // namespace tavrin::ime
