#include "platform/fonts/legacy_fonts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <string>
#include <vector>

#include "viet/compose.h"
#include "viet/letter_tables.h"

namespace tavrin::platform {
namespace {

using ::testing::IsSupersetOf;

// Families the generated fonts must answer to, with the set they show and the free font whose
// glyphs they carry.
struct FontCase {
  const char* family;
  std::int16_t setCode;
  const char* source;
};

const FontCase kFonts[] = {
    {".VnTime", viet::kSetTcvn3, "DejaVu Serif"},
    {".VnArial", viet::kSetTcvn3, "DejaVu Sans"},
    {"Tcvnssfont", viet::kSetTcvn3, "DejaVu Sans"},
    {"VNI-Times", viet::kSetVniWin, "DejaVu Serif"},
    {"VNtimes new roman", viet::kSetVietWareX, "DejaVu Serif"},
};

class LegacyFontsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "legacy_fonts_test";
    static char* argv[] = {name, nullptr};
    app_ = new QGuiApplication(argc, argv);
    families_ = new QStringList(LoadLegacyFonts(QStringLiteral(TAVRIN_PROGRAM_DIR)));
  }

  static QFont Font(const QString& family) {
    QFont font(family);
    font.setPixelSize(40);
    // The system's font configuration may hint DejaVu by its family name; outlines alone make
    // the comparison depend on the glyphs only.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
  }

  // Drawn through a text layout, as the text controls draw.
  static QImage Render(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QImage image(static_cast<int>(layout.boundingRect().width()) + 20, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    layout.draw(&painter, QPointF(10, 4));
    return image;
  }

  static std::vector<quint32> GlyphIds(const QString& text, const QFont& font,
                                       QStringList* fontsUsed) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::vector<quint32> ids;
    for (const QGlyphRun& run : layout.glyphRuns()) {
      *fontsUsed += run.rawFont().familyName();
      for (quint32 id : run.glyphIndexes()) ids.push_back(id);
    }
    return ids;
  }

  // The set text and the Unicode text of Telex words.
  static std::pair<QString, QString> Words(std::int16_t setCode,
                                           const std::vector<std::u16string>& keys) {
    viet::LetterTables letters;
    viet::BuildLetterTables(letters, setCode);
    std::u16string set, unicode;
    for (const std::u16string& word : keys) {
      const std::u16string placed = viet::PlaceToneKey(word, false);
      if (!set.empty()) set += u' ', unicode += u' ';
      set += viet::KeysToSet(placed, letters);
      unicode += viet::KeysToUnicode(placed, letters);
    }
    return {LegacyDisplayText(QString::fromStdU16String(set)), QString::fromStdU16String(unicode)};
  }

  static inline QGuiApplication* app_ = nullptr;
  static inline QStringList* families_ = nullptr;
};

TEST_F(LegacyFontsTest, LoadsEveryFamilyFromTheProgramDirectory) {
  EXPECT_THAT(*families_, IsSupersetOf({QStringLiteral(".VnTime"), QStringLiteral(".VnArial"),
                                        QStringLiteral("Tcvnssfont"), QStringLiteral("VNI-Times"),
                                        QStringLiteral("VNtimes new roman")}));
  for (const FontCase& font : kFonts) {
    EXPECT_EQ(QFontInfo(Font(font.family)).family(), font.family);
  }
  EXPECT_TRUE(LoadLegacyFonts(QStringLiteral("/nonexistent")).isEmpty());
}

// Words in the 8-bit set draw the same glyphs, and so the same pixels, as the Unicode words in
// the free font: "việt" has a two-byte letter (base + mark) in VNI-WIN and VietWare-X.
TEST_F(LegacyFontsTest, SetTextDrawsLikeUnicodeText) {
  for (const FontCase& font : kFonts) {
    SCOPED_TRACE(font.family);
    std::vector<std::u16string> keys = {u"vieetj", u"nawngs", u"DDuwowngf", u"ngoaif", u"quyj"};
    if (font.setCode != viet::kSetTcvn3) {
      // TCVN3 has no capitals with tone marks.
      keys.insert(keys.end(), {u"VIEETJ", u"NAWNGS", u"DDUWOWNGF", u"NGOAIF"});
    }
    const auto [set, unicode] = Words(font.setCode, keys);
    ASSERT_NE(set, unicode);

    QStringList setFonts, unicodeFonts;
    EXPECT_EQ(GlyphIds(set, Font(font.family), &setFonts),
              GlyphIds(unicode, Font(font.source), &unicodeFonts));
    EXPECT_EQ(setFonts, QStringList{font.family});  // no fallback font stepped in
    EXPECT_EQ(Render(set, Font(font.family)), Render(unicode, Font(font.source)));
  }
}

// Every letter of the tables, alone, as its Unicode letter; a mark byte by itself takes no room.
TEST_F(LegacyFontsTest, EveryLetterOfTheSetDrawsItsLetter) {
  for (const FontCase& font : kFonts) {
    SCOPED_TRACE(font.family);
    viet::LetterTables letters;
    viet::BuildLetterTables(letters, font.setCode);
    for (int i = 0; i < letters.LetterCount; ++i) {
      const int smallEntry = i < 73 ? i : i - 73;
      if (i != smallEntry && letters.SetLetterList[i] == letters.SetLetterList[smallEntry])
        continue;
      const QString set = LegacyDisplayText(QString::fromStdU16String(letters.SetLetterList[i]));
      const QString unicode = QString::fromStdU16String(letters.UnicodeLetterList[i]);
      EXPECT_EQ(Render(set, Font(font.family)), Render(unicode, Font(font.source)))
          << "entry " << i + 1 << " " << unicode.toStdString();
      if (set.size() == 2) {
        EXPECT_EQ(QFontMetricsF(Font(font.family)).horizontalAdvance(set.at(1)), 0.0)
            << "mark of entry " << i + 1;
      }
    }
  }
}

// A sheet to look at: a line of each set in its font.
TEST_F(LegacyFontsTest, WritesASampleSheet) {
  const std::vector<std::u16string> keys = {u"Tieesng",   u"Vieetj",  u"cos",    u"daaus",
                                            u"DDuwowngf", u"phoos",   u"nawngs", u"vangf",
                                            u"quyj",      u"nuwowcs", u"Hoangf"};
  QImage sheet(1200, 64 * static_cast<int>(std::size(kFonts)) + 16, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  int y = 48;
  for (const FontCase& font : kFonts) {
    const QString set = Words(font.setCode, keys).first;
    QFont label(QStringLiteral("DejaVu Sans"));
    label.setPixelSize(16);
    painter.setFont(label);
    painter.drawText(10, y, QString::fromUtf8(font.family));
    QFont shown = Font(font.family);
    shown.setPixelSize(32);
    painter.setFont(shown);
    painter.drawText(200, y, set);
    y += 64;
  }
  painter.end();
  EXPECT_TRUE(sheet.save(QStringLiteral(TAVRIN_TEST_OUTPUT "/legacy_fonts.png")));
}

}  // namespace
}  // namespace tavrin::platform
