#include "lookup/selection_lookup.h"

#include <gtest/gtest.h>

#include "text/plain_rich_text.h"

namespace tavrin::lookup {
namespace {

const ModeMarks kHan{.han = true}, kNom{.nom = true};

TEST(CombineSurrogates, ReadsTheLowSurrogateWrittenEitherWay) {
  EXPECT_EQ(CombineSurrogates(55360, -9216), 131072u);
  EXPECT_EQ(CombineSurrogates(55360, 56320), 131072u);
  EXPECT_EQ(CombineSurrogates(-10176, -9216), 131072u);
  EXPECT_EQ(CombineSurrogates(0xDBFF, 0xDFFF - 65536), 0x10FFFFu);
}

TEST(ScanUnicodeEscapes, FindsTheFirstHanNomCharacter) {
  const struct {
    std::string_view richText;
    std::optional<char32_t> found;
  } cases[] = {
      {"{\\rtf1\\uc1 vi\\u7879?t \\u7871?\\u20320?\\u36234?}", 20320},  // letters passed over
      {"\\u-10176?\\u-9216?", 131072},
      {"\\u-10176 ?\\u56320 ?", 131072},
      {"\\u-24691\\f2}", 40845},
      {"\\u173782\\f2}", 173782},  // the number buttons' five-digit codes
      {"\\u10000?", 10000},
      {"\\u9999?", std::nullopt},
      {"\\uc1\\ul\\u20320?", 20320},
      {"\\u-10176?", std::nullopt},         // a high surrogate alone
      {"\\u-10176?\\u20320?", 20320},       // ... is passed over
      {"\\u-9216?\\u7871?", std::nullopt},  // so is a low one
      {"C:\\\\u20320", std::nullopt},       // an escaped backslash and letters
      {"{\\fonttbl{\\f0\\fnil \\u23435?\\u20307?;}}{\\*\\generator \\u22909?;}\\u36234?", 36234},
      {"\\u1234567", 123456},  // six characters of a number count
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ScanUnicodeEscapes(c.richText), c.found) << c.richText;
}

TEST(ScanUnicodeEscapes, GivesUpAfter1500Escapes) {
  std::string letters;
  for (int i = 0; i < 1499; ++i) letters += "\\u97?";
  EXPECT_EQ(ScanUnicodeEscapes(letters + "\\u20320?"), 20320u);
  EXPECT_EQ(ScanUnicodeEscapes(letters + "\\u97?\\u20320?"), std::nullopt);
}

TEST(ScanBig5Key, ReadsTheLeadAndTrailByteOfTheFirstEscape) {
  const struct {
    std::string_view richText;
    std::optional<std::u16string> key;
  } cases[] = {
      {"\\'a4\\'a4", u"a4a4"},
      {"\\'a4@\\'a4", u"a440"},
      {"\\'a5\\\\ ", u"a55c"},  // an escaped backslash
      {"\\'a4\\{", u"a47b"},
      {"\\'a4\\}", u"a47d"},
      {"\\'A4\\'AF", u"a4af"},
      {"\\'a4\r\n\\'a4", u"a4a4"},  // line ends are no bytes of the text
      {"\\'a4\\par \\'a5", u"a4a5"},
      {"{\\fonttbl{\\f1\\fcharset136 \\'b7\\'73;}}\\'a4\\'a4", u"a4a4"},
      {"\\'a4", std::nullopt},
      {"\\'a", std::nullopt},
      {"{\\rtf1 plain}", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ScanBig5Key(c.richText), c.key) << c.richText;
}

// 中 (20013) has a Hán page and 一 (19968) the partner 20014; 你 (20320) and 𠀀 have Nôm pages.
ime::ImeTable CodeListTable() {
  ime::ImeTable table;
  table.Big5UniLine1 = u"/a44019968/a4a420013/a55c21151/a47b20108/a47d20116/";
  table.Big5UniLine2 = u"1996820014/";
  table.Big5UniLine3 = u"/20320/131072/";
  return table;
}

TEST(SelectionPage, ShowsThePageOfTheFirstCharacterInTheDictionaryOfTheMode) {
  const struct {
    std::string_view richText;
    ModeMarks marks;
    std::optional<std::string> page;
  } cases[] = {
      {"\\u20013?", kHan, "its:hvtdu.chm::/html\\hv20013.htm"},
      {"\\u7871?\\u20320?", kHan, "its:nomtdu.chm::/n20320.htm"},  // no Hán page: the Nôm one
      {"\\u20014?", kHan, "its:hvtdu.chm::/html\\hv19968.htm"},    // the partner
      {"\\u20014?", kNom, "its:hvtdu.chm::/html\\hv20014.htm"},    // no partner, no Nôm page
      {"\\u20320?", kNom, "its:nomtdu.chm::/n20320.htm"},
      {"\\u20013?", kNom, "its:hvtdu.chm::/html\\hv20013.htm"},  // no Nôm page: the Hán one
      {"\\u-10176?\\u-9216?", kNom, "its:nomtdu.chm::/n131072.htm"},
      {"\\u20320?", {.han = true, .nom = true}, "its:nomtdu.chm::/n20320.htm"},
      {"\\'a4\\'a4", kHan, "its:hvtdu.chm::/html\\hv20013.htm"},
      {"\\'a4@\\'a4", kHan, "its:hvtdu.chm::/html\\hv19968.htm"},
      {"\\'a5\\\\ ", kHan, "its:hvtdu.chm::/html\\hv21151.htm"},
      {"\\'a4\\{x", kNom, "its:hvtdu.chm::/html\\hv20108.htm"},
      {"\\u7871?\\'a4\\}", kHan,
       "its:hvtdu.chm::/html\\hv20116.htm"},  // letters only: the Big5 scan
      {"\\u20013?", {}, std::nullopt},        // no mode marked
      {"\\'a4\\'a4", {}, std::nullopt},
      {"{\\rtf1 text}", kHan, std::nullopt},  // neither escape shows nothing
      {"\\u7871?", kHan, std::nullopt},
      {"\\'e9t\\'e9", kHan, std::nullopt},  // a key the Big5 list does not hold
  };
  const ime::ImeTable table = CodeListTable();
  for (const auto& c : cases) {
    EXPECT_EQ(SelectionPage(c.richText, table, c.marks), c.page) << c.richText;
  }
}

TEST(SelectionPage, ReadsPlainTextAsTheRichTextWrittenForIt) {
  const ime::ImeTable table = CodeListTable();
  EXPECT_EQ(SelectionPage(text::PlainTextRichText(u"vi\u1EC7t \u4E2D\u6587"), table, kHan),
            "its:hvtdu.chm::/html\\hv20013.htm");
  EXPECT_EQ(SelectionPage(text::PlainTextRichText(u"\U00020000"), table, kNom),
            "its:nomtdu.chm::/n131072.htm");
  EXPECT_EQ(SelectionPage(text::PlainTextRichText(u"caf\u00E9 {x}"), table, kHan), std::nullopt);
}

}  // namespace
}  // namespace tavrin::lookup
