#include "tools/glyphgrid/glyphgrid_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTextEdit>

#include "platform/fake/fake_platform.h"
#include "platform/fake/offscreen.h"
#include "tools/glyphgrid/char_table.h"

namespace tavrin::glyphgrid {
namespace {

// The text holds part (HasSubstr takes no UTF-16 text).
MATCHER_P(HasText, part, "") {
  return std::u16string_view(arg).find(std::u16string_view(part)) != std::u16string_view::npos;
}
MATCHER_P(BeginsWith, part, "") { return std::u16string_view(arg).starts_with(part); }

using platform::fake::Call;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class GlyphgridTest : public ::testing::Test {
 protected:
  GlyphgridTest() : window_((platform::fake::OffscreenApplication(), fake_.platform())) {
    window_.show();
  }

  // The start-code box as a user fills it: selected, typed over, Enter.
  void TypeStart(const QString& typed) {
    window_.Text1()->selectAll();
    QTest::keyClicks(window_.Text1(), typed);
    QTest::keyClick(window_.Text1(), Qt::Key_Return);
  }

  // What the view shows, as its plain text: each cell's label, then its character.
  std::u16string Shown() const {
    const std::u16string shown = window_.DHTMLEdit1()->toPlainText().toStdU16String();
    return shown.substr(shown.find_first_not_of(u'\n'));  // the table is a block of its own
  }

  platform::fake::FakePlatform fake_;
  Form1 window_;
};

TEST_F(GlyphgridTest, OpensOnPrintableAsciiInTheFirstFont) {
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Unicode Char Map"));
  EXPECT_EQ(window_.StartCode(), 32);
  EXPECT_EQ(window_.FontFace(), u"Lotusbrush");
  EXPECT_EQ(window_.Combo2()->currentText().toStdU16String(), u"ASCII thấp (32-127)");
  EXPECT_EQ(window_.TableBody(), TableBodyOf(u"Lotusbrush", 32));
  EXPECT_THAT(Shown(), BeginsWith(u"00032"));
}

TEST_F(GlyphgridTest, TypedHexStartShowsItsCharacters) {
  TypeStart(QStringLiteral("&H4E00"));
  EXPECT_EQ(window_.StartCode(), 19968);
  EXPECT_THAT(Shown(), BeginsWith(u"19968\n一"));
}

TEST_F(GlyphgridTest, StartBeyondFfffShowsWholeCharacters) {
  TypeStart(QStringLiteral("&H2029B"));
  EXPECT_THAT(Shown(), BeginsWith(u"131739\n\U0002029B"));
  window_.Combo3()->setCurrentIndex(1);
  window_.Combo3_Click(1);
  EXPECT_EQ(window_.StartCode(), 0x20000);
  EXPECT_THAT(Shown(), BeginsWith(u"131072\n\U00020000"));
}

TEST_F(GlyphgridTest, PagingButtonsKeepWithinTheClamps) {
  TypeStart(QStringLiteral("40"));
  window_.Command2_Click();
  EXPECT_EQ(window_.StartCode(), 32);
  TypeStart(QStringLiteral("1114112"));
  window_.Command1_Click();
  EXPECT_EQ(window_.StartCode(), 0x10FFE0);
  EXPECT_THAT(Shown(), HasText(u"1114111"));
}

TEST_F(GlyphgridTest, BlockChoiceSetsTheStart) {
  window_.Combo2_Click(9);  // "Chữ Hán CJK"
  EXPECT_EQ(window_.StartCode(), 19968);
  window_.Combo2_Click(0);
  EXPECT_EQ(window_.StartCode(), 32);
}

TEST_F(GlyphgridTest, FontDialogSetsTheFaceAndCancelGivesLotusink) {
  fake_.fontAnswers = {platform::FontChoice{u"Hanazono", 20}, std::nullopt};
  window_.Command3_Click();
  EXPECT_EQ(window_.FontFace(), u"Hanazono");
  EXPECT_EQ(window_.Combo1()->currentText(), QStringLiteral("Hanazono"));
  EXPECT_THAT(window_.TableBody(), BeginsWith(u"<FONT FACE=\"Hanazono\""));
  window_.Combo1()->setCurrentIndex(0);
  window_.Command3_Click();
  EXPECT_EQ(window_.FontFace(), u"Lotusink");
  EXPECT_THAT(
      fake_.calls(),
      ElementsAre(Call("FontDialog", u"Chon Font de xem Code", u"Lotusink", std::to_string(16.0)),
                  Call("FontDialog", u"Chon Font de xem Code", u"Lotusink", std::to_string(16.0))));
}

TEST_F(GlyphgridTest, TypedFontNameIsAddedEachTimeEnterIsPressed) {
  QComboBox* fonts = window_.Combo1();
  for (int time = 0; time < 2; ++time) {
    fonts->lineEdit()->selectAll();
    QTest::keyClicks(fonts->lineEdit(), QStringLiteral("DejaVu Sans"));
    QTest::keyClick(fonts->lineEdit(), Qt::Key_Return);
  }
  EXPECT_EQ(window_.FontFace(), u"DejaVu Sans");
  EXPECT_EQ(fonts->count(), 4);
  EXPECT_EQ(fonts->itemText(3), QStringLiteral("DejaVu Sans"));
  fonts->setCurrentIndex(1);
  window_.Combo1_Click();
  EXPECT_EQ(window_.FontFace(), u"Lotusink");
}

TEST_F(GlyphgridTest, CopiedCharactersCarryTheirFont) {
  TypeStart(QStringLiteral("19968"));
  window_.DHTMLEdit1()->selectAll();
  window_.DHTMLEdit1()->copy();
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  EXPECT_THAT(copied->text().toStdU16String(), HasText(u"一"));
  EXPECT_THAT(copied->html().toStdString(), HasSubstr("Lotusbrush"));
}

}  // namespace
}  // namespace tavrin::glyphgrid
