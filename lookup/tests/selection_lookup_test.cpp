#include "lookup/selection_lookup.h"

#include <gtest/gtest.h>

#include "ime/candidate_pages.h"
#include "ime/data_files.h"
#include "text/plain_rich_text.h"

namespace tavrin::lookup {
namespace {

const ModeMarks kHan{.han = true}, kNom{.nom = true};

// Rich text of the Big5 code page, as an application of a Chinese Windows writes it.
std::string Big5Page(std::string_view body) {
  return "{\\rtf1\\ansi\\ansicpg950\\deff0 " + std::string(body) + "}";
}

// A document of the 8-bit Latin code page whose font 1 is a Big5 font.
std::string Big5Font(std::string_view body, std::string_view big5Font = "\\fcharset136") {
  return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
         "{\\f1\\fnil" +
         std::string(big5Font) + " MingLiU;}}\\pard\\f0 " + std::string(body) + "}";
}

// Rich text LibreOffice Writer 7.4 saved, as it puts it on the clipboard: "soffice --headless
// --convert-to rtf" of the .fodt beside it. It writes every letter outside ASCII as "\u" and a
// fallback byte ("H\u225\'e1n"), and every font with the character set 0, the Big5 font MingLiU
// of han_nom.fodt as well.
std::string LibreOffice(std::string_view name) {
  return ime::ReadFileBytes(std::string(TAVRIN_LIBREOFFICE_DIR "/") + std::string(name)).value();
}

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
      // The fallback of an escape is no text, an escape after it is.
      {"\\uc2\\u7879\\'a4\\'a4\\u20320\\'a7\\'41", 20320},
      {"\\uc0\\u7879\\u20320", 20320},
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
    std::string richText;
    std::optional<std::u16string> key;
  } cases[] = {
      {Big5Page("\\'a4\\'a4"), u"a4a4"},
      {Big5Page("\\'a4@\\'a4"), u"a440"},
      {Big5Page("\\'a5\\\\ "), u"a55c"},  // an escaped backslash
      {Big5Page("\\'a4\\{"), u"a47b"},
      {Big5Page("\\'a4\\}"), u"a47d"},
      {Big5Page("\\'A4\\'AF"), u"a4af"},
      {Big5Page("\\'a4\r\n\\'a4"), u"a4a4"},  // line ends are no bytes of the text
      {Big5Page("\\'a4\\par \\'a5"), u"a4a5"},
      {Big5Page("\\'20\\'41\\'a4\\'a4"), u"a4a4"},  // ASCII is no lead byte
      {Big5Page("{\\fonttbl{\\f1\\fcharset136 \\'b7\\'73;}}\\'a4\\'a4"), u"a4a4"},
      {Big5Page("\\'a4"), std::nullopt},
      {Big5Page("\\'a"), std::nullopt},
      {Big5Page("plain"), std::nullopt},
      // The bytes of any other code page are letters: "Hán" written in Windows-1252.
      {"{\\rtf1\\ansi\\ansicpg1252 H\\'e1n \\'a4\\'a4}", std::nullopt},
      {"{\\rtf1\\ansi H\\'e1n}", std::nullopt},  // 1252 unless told
      // A run in a Big5 font, and only that run.
      {Big5Font("H\\'e1n {\\f1 \\'a4\\'a4}"), u"a4a4"},
      {Big5Font("{\\f1 x}\\'a4\\'a4"), std::nullopt},  // the font ends with its group
      {Big5Font("\\f1 x\\plain \\'a4\\'a4"), std::nullopt},
      {Big5Font("\\f1 x\\f0 \\'a4\\'a4\\f1 \\'a4\\'a5"), u"a4a5"},
      {Big5Font("{\\dbch\\af1 \\'a4\\'a4}"), u"a4a4"},  // the double-byte font
      {Big5Font("{\\loch\\af1 \\'a4\\'a4}"), std::nullopt},
      {Big5Font("{\\f1 \\'a4\\'a4}", "\\fcharset0\\cpg950"), u"a4a4"},
      {Big5Font("{\\f1 \\'a4\\'a4}", "\\fcharset134"), std::nullopt},  // GB2312
      {"{\\rtf1\\ansi\\deff1{\\fonttbl{\\f1\\fcharset136 MingLiU;}}\\'a4\\'a4}", u"a4a4"},
      // The fallback bytes of a "\u" escape: "\ucN" of them, 1 unless told, to the group's end.
      {Big5Page("\\u20013\\'a4\\'a4\\'a4\\'a5"), u"a4a4"},
      {Big5Page("\\uc2\\u20013\\'a4\\'a4\\'a4\\'a5"), u"a4a5"},
      {Big5Page("{\\uc2 x}\\u20013\\'a4\\'a4\\'a4\\'a5"), u"a4a4"},
      {Big5Page("\\uc0\\u20013\\'a4\\'a4"), u"a4a4"},
      {Big5Page("\\uc2\\u20013{\\'a4\\'a5}"), u"a4a5"},          // a brace ends the fallback
      {Big5Page("\\uc2\\u20013\\par\\'a4\\'a4\\'a5"), u"a4a5"},  // a control word is one
  };
  for (const auto& c : cases) EXPECT_EQ(ScanBig5Key(c.richText), c.key) << c.richText;
}

// 中 (20013) has a Hán page and 一 (19968) the partner 20014; 你 (20320) and 𠀀 have Nôm pages.
ime::ImeTable CodeListTable() {
  ime::ImeTable table;
  // e16e, 嫕, is what "H\\'e1n" would give if it were read as Big5.
  table.Big5UniLine1 = u"/a44019968/a4a420013/a55c21151/a47b20108/a47d20116/e16e23317/";
  table.Big5UniLine2 = u"1996820014/";
  table.Partners = ime::PartnerIndex(table.Big5UniLine2);
  table.Big5UniLine3 = u"/20320/131072/";
  return table;
}

TEST(SelectionPage, ShowsThePageOfTheFirstCharacterInTheDictionaryOfTheMode) {
  const struct {
    std::string richText;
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
      {Big5Page("\\'a4\\'a4"), kHan, "its:hvtdu.chm::/html\\hv20013.htm"},
      {Big5Page("\\'a4@\\'a4"), kHan, "its:hvtdu.chm::/html\\hv19968.htm"},
      {Big5Page("\\'a5\\\\ "), kHan, "its:hvtdu.chm::/html\\hv21151.htm"},
      {Big5Page("\\'a4\\{x"), kNom, "its:hvtdu.chm::/html\\hv20108.htm"},
      {Big5Page("\\u7871?\\'a4\\}"), kHan,
       "its:hvtdu.chm::/html\\hv20116.htm"},  // letters only: the Big5 scan
      {"\\u20013?", {}, std::nullopt},        // no mode marked
      {Big5Page("\\'a4\\'a4"), {}, std::nullopt},
      {"{\\rtf1 text}", kHan, std::nullopt},  // neither escape shows nothing
      {"\\u7871?", kHan, std::nullopt},
      {Big5Page("\\'e9t\\'e9"), kHan, std::nullopt},  // a key the Big5 list does not hold
  };
  const ime::ImeTable table = CodeListTable();
  for (const auto& c : cases) {
    EXPECT_EQ(SelectionPage(c.richText, table, c.marks), c.page) << c.richText;
  }
}

TEST(SelectionPage, ReadsPlainTextAsTheRichTextWrittenForIt) {
  const ime::ImeTable table = CodeListTable();
  const struct {
    std::u16string text;
    ModeMarks marks;
    std::optional<std::string> page;
  } cases[] = {
      {u"vi\u1EC7t \u4E2D\u6587", kHan, "its:hvtdu.chm::/html\\hv20013.htm"},
      {u"\U00020000", kNom, "its:nomtdu.chm::/n131072.htm"},
      {u"caf\u00E9 {x}", kHan, std::nullopt},
      // Vietnamese has no Hán character: á and the next letter are no Big5 key (a4e1 would be).
      {u"H\u00E1n", kHan, std::nullopt},
      {u"\u00A4\u00A4 \u201C\u00A4\u00A4\u201D", kHan, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SelectionPage(text::PlainTextRichText(c.text), table, c.marks), c.page)
        << text::PlainTextRichText(c.text);
  }
}

TEST(SelectionPage, ReadsWhatLibreOfficeWrites) {
  ime::ImeTable table = CodeListTable();
  table.Big5UniLine1 += u"a6e1110/a44521322/";  // keys "H\'e1n" or "\'e1n" would be read as
  EXPECT_EQ(SelectionPage(LibreOffice("vietnamese.rtf"), table, kHan), std::nullopt);
  // 一 after "Hán Việt “".
  EXPECT_EQ(SelectionPage(LibreOffice("han_nom.rtf"), table, kHan),
            "its:hvtdu.chm::/html\\hv19968.htm");
}

}  // namespace
}  // namespace tavrin::lookup
