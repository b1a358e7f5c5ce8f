// The transliteration with the files generated into the program directory.
#include <gtest/gtest.h>

#include "ime/ime_table.h"
#include "lookup/transliteration.h"
#include "text/plain_rich_text.h"

namespace tavrin::lookup {
namespace {

std::u16string ShippedReadings(std::u16string_view selection, bool nomPressed) {
  ime::ImeTable table;
  ime::LoadImeTable(table, TAVRIN_PROGRAM_DIR, "telexhan.idx", nomPressed);
  const TransliterationKeys keys(table.Big5UniLine1, table.PhienLine);
  return ReadingsInUnicode(
      TransliterateRichText(text::PlainTextRichText(selection), keys, nomPressed, {}).value());
}

TEST(ShippedTransliteration, ReadsAHanSentence) {
  EXPECT_EQ(ShippedReadings(u"南國山河", false), u"nam quốc sơn hà");
}

TEST(ShippedTransliteration, ReadsANomSentence) {
  EXPECT_EQ(ShippedReadings(u"南國山河", true), u"nam quốc sơn hà");
}

TEST(ShippedTransliteration, ReadsPunctuationAsVietnameseMarksAndParagraphsAsLines) {
  for (const bool nomPressed : {false, true}) {
    EXPECT_EQ(ShippedReadings(u"「南國，山河。」\n南帝居：", nomPressed),
              u"\" nam quốc , sơn hà . \"  \r\n nam đế cư :")
        << nomPressed;
  }
}

}  // namespace
}  // namespace tavrin::lookup
