#include "ime/rich_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <vector>

#include "text/u16.h"

namespace tavrin::ime {
namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The control words of a rich text and the depth of its groups: where a group closed early
// (depth 0 before the last "}") the rest of the text would be read as the document's own.
struct Scan {
  std::vector<std::string> words;
  bool closedEarly = false;
};

Scan ScanRichText(const std::string& rtf) {
  Scan scan;
  int depth = 0;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '{') ++depth;
    if (rtf[i] == '}' && --depth == 0 && i + 1 != rtf.size()) scan.closedEarly = true;
    if (rtf[i] != '\\' || i + 1 == rtf.size()) continue;
    std::size_t end = i + 1;
    while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[end]))) ++end;
    scan.words.push_back(rtf.substr(i + 1, std::max(end, i + 2) - i - 1));
    i = std::max(end, i + 2) - 1;
  }
  return scan;
}

constexpr char16_t kHostileName[] =
    u"Evil}{\\field{\\*\\fldinst HYPERLINK \"file:///etc/passwd\"}}";

TEST(RichTextFontName, EscapesWhatWouldEndTheEntryOrStartAControlWord) {
  EXPECT_EQ(RichTextFontName(kHostileName),
            "Evil\\}\\{\\\\field\\{\\\\*\\\\fldinst HYPERLINK \"file:///etc/passwd\"\\}\\}");
  EXPECT_EQ(RichTextFontName(u"A;B\tC"), "A\\'3bB\\'09C");
  EXPECT_EQ(RichTextFontName(u"Hán Nôm \U00020000"), "H\\u225?n N\\u244?m \\u-10176?\\u-9216?");
  EXPECT_EQ(RichTextFontName(u".VnTime"), ".VnTime");
}

TEST(RichTextHalfPoints, KeepsToTheSizesTheSettingsWindowAccepts) {
  const struct {
    double points;
    std::string halfPoints;
  } cases[] = {{16, "32"},   {10.25, "21"},   {0.2, "2"},
               {-5, "2"},    {1e300, "1024"}, {std::numeric_limits<double>::quiet_NaN(), "2"},
               {600, "1024"}};
  for (const auto& c : cases) EXPECT_EQ(RichTextHalfPoints(c.points), c.halfPoints) << c.points;
}

TEST(VietRichText, AHostileFontNameOrTextStaysInItsPlace) {
  viet::LetterTables letters;
  viet::BuildLetterTables(letters, viet::kSetVietWareX);
  const std::string rtf = VietRichText(u"a}{\\b", kHostileName, 32767, letters);
  const Scan scan = ScanRichText(rtf);
  EXPECT_FALSE(scan.closedEarly) << rtf;
  for (const char* word : {"field", "fldinst", "b", "*"}) {
    EXPECT_EQ(std::count(scan.words.begin(), scan.words.end(), word), 0) << word << " in " << rtf;
  }
  EXPECT_TRUE(EndsWith(rtf, "\\fs1024 a\\}\\{\\\\b}")) << rtf;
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
