#include "shell/tavrin_u.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "platform/keys.h"
#include "popup/w_popup.h"
#include "settings/cau_hinh.h"
#include "shell/tests/started_program.h"
#include "viet/compose.h"

namespace tavrin::shell {
namespace {

class KeyUp : public testing::StartedProgram {
 protected:
  void Press(int keyCode) { fake.reportKeyUp(window().handle(), keyCode); }
  // Keys typed into the lookup box, as the user types them.
  void TypeInBox(const char* keys) {
    for (const char* k = keys; *k; ++k) QTest::keyClick(window().Text1(), *k);
  }
  ime::HVTNP& CandidateWindow() {
    if (!shell.ImeOn()) Press(platform::kHotImeOnOff);
    return *shell.InputMethod().candidateWindow();
  }
  void TypeInCandidateWindow(std::u16string_view keys) {
    for (char16_t key : keys) fake.reportKeyUp(CandidateWindow().handle(), key);
  }
};

TEST_F(KeyUp, EscapeHidesAVisiblePopupAndDoesNothingElse) {
  TypeInBox("vieetj");
  shell.ShowPopupText(u"xin chào");
  Press(platform::kVkEscape);
  EXPECT_FALSE(shell.PopupVisible());
  EXPECT_EQ(program.KeyBuffer, u"vieetj");
  EXPECT_FALSE(window().Text1()->text().isEmpty());
  EXPECT_TRUE(program.candidates.hasPage());
}

TEST_F(KeyUp, EscapeWithTheInputMethodOnDropsOnlyTheCandidateWindowsReading) {
  CandidateWindow();  // switching on empties the box: it is typed into afterwards
  TypeInBox("nam ");
  const QString box = window().Text1()->text();
  TypeInCandidateWindow(u"vieetj");
  ASSERT_FALSE(CandidateWindow().Text1()->text().isEmpty());
  ASSERT_TRUE(program.candidates.hasPage());
  Press(platform::kVkEscape);
  EXPECT_TRUE(program.KeyBuffer.empty());
  EXPECT_TRUE(CandidateWindow().Text1()->text().isEmpty());
  EXPECT_FALSE(program.candidates.hasPage());
  EXPECT_EQ(window().Text1()->text(), box);
  // The reading that follows starts afresh.
  TypeInCandidateWindow(u"a");
  EXPECT_EQ(program.KeyBuffer, u"a");
}

TEST_F(KeyUp, EscapeWithTheInputMethodOffEmptiesTheLookupArea) {
  TypeInBox("nam vieetj");
  ASSERT_TRUE(window().Label2()->text().startsWith(QString::fromUtf8("Tìm thấy")));
  ASSERT_FALSE(window().lookupArea().box().CommittedText().empty());
  Press(platform::kVkEscape);
  EXPECT_TRUE(program.KeyBuffer.empty());
  EXPECT_TRUE(window().Text1()->text().isEmpty());
  EXPECT_TRUE(window().Label2()->text().isEmpty());
  EXPECT_TRUE(window().lookupArea().box().CommittedText().empty());
  EXPECT_FALSE(program.candidates.hasPage());
  Settle();
  EXPECT_EQ(window().WebBrowser2().document().find(u"越"), std::u16string::npos);
  TypeInBox("a");  // the finished words are gone too
  EXPECT_EQ(window().Text1()->text(), "a");
}

TEST_F(KeyUp, TheModeCycleTakesTheFirstCheckedModeToTheNext) {
  const struct {
    const char* item;
    std::u16string mode;
  } cycle[] = {{"TelexN", u"Telex->Nom"},
               {"PinYin", u"PinYin Han"},
               {"CangJie", u"S-CangJie Nom"},
               {"CangJieH", u"S-CangJie Han"},
               {"TelexH", u"Telex->Han"}};
  ASSERT_TRUE(window().item("TelexH")->isChecked());
  for (const auto& next : cycle) {
    Press(platform::kHotImeMode);
    EXPECT_EQ(shell.Settings().combo2Text(), next.mode);
    EXPECT_TRUE(window().item(next.item)->isChecked()) << next.item;
  }
}

TEST_F(KeyUp, TheModeCycleWithNoModeCheckedDoesNothing) {
  for (const char* name : {"TelexH", "TelexN", "CangJieH", "CangJie", "PinYin"}) {
    window().item(name)->setChecked(false);
  }
  Press(platform::kHotImeMode);
  EXPECT_EQ(shell.Settings().combo2Text(), u"Telex->Han");
  for (const char* name : {"TelexH", "TelexN", "CangJieH", "CangJie", "PinYin"}) {
    EXPECT_FALSE(window().item(name)->isChecked()) << name;
  }
}

TEST_F(KeyUp, TelexModeKeysShowTheKeysTypedComposedAfterTheFinishedWords) {
  Press(platform::kHotImeMode);
  Press(platform::kHotImeMode);  // PinYin: the box shows the keys as typed
  TypeInBox("nam vieetj");
  const std::u16string composed =
      viet::KeysToSet(viet::PlaceToneKey(u"vieetj", false), program.letters);
  Press(platform::kHotTelexNom);
  EXPECT_EQ(shell.Settings().combo2Text(), u"Telex->Nom");
  EXPECT_EQ(window().Text1()->text().toStdU16String(),
            window().lookupArea().box().CommittedText() + composed);
  EXPECT_EQ(window().Text1()->cursorPosition(), window().Text1()->text().size());
  Press(platform::kHotTelexHan);
  EXPECT_EQ(shell.Settings().combo2Text(), u"Telex->Han");
  EXPECT_TRUE(window().Text1()->text().endsWith(QString::fromStdU16String(composed)));
}

}  // namespace
}  // namespace tavrin::shell
