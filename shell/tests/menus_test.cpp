#include "shell/menus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QAction>
#include <QLabel>

#include "settings/cau_hinh.h"
#include "settings/settings_text.h"
#include "shell/qx_about.h"
#include "shell/tests/started_program.h"

namespace tavrin::shell {
namespace {

using platform::fake::Call;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PopupMenu : public testing::StartedProgram {
 protected:
  void Click(const char* item) { window().item(item)->trigger(); }
};

TEST_F(PopupMenu, ModeAndCharacterSetItemsRunTheirSwitches) {
  const struct {
    const char* item;
    std::u16string mode;
  } modes[] = {{"TelexN", u"Telex->Nom"},
               {"PinYin", u"PinYin Han"},
               {"CangJie", u"S-CangJie Nom"},
               {"CangJieH", u"S-CangJie Han"},
               {"TelexH", u"Telex->Han"}};
  for (const auto& m : modes) {
    Click(m.item);
    EXPECT_EQ(shell.Settings().combo2Text(), m.mode) << m.item;
    EXPECT_TRUE(window().item(m.item)->isChecked()) << m.item;
  }
  const struct {
    const char* item;
    std::u16string set;
  } sets[] = {
      {"TCVN", u"TCVN3"}, {"VNI2", u"VNI-WIN"}, {"VW2", u"VietWare-X"}, {"Unicode", u"Unicode"}};
  for (const auto& s : sets) {
    Click(s.item);
    EXPECT_EQ(shell.Settings().combo1Text(), s.set) << s.item;
    EXPECT_TRUE(window().item(s.item)->isChecked()) << s.item;
  }
  Click("IMEstate");
  EXPECT_TRUE(shell.ImeOn());
  EXPECT_TRUE(window().item("IMEstate")->isChecked());
  Click("IMEstate");
  EXPECT_FALSE(shell.ImeOn());
  EXPECT_THAT(fake.calls({"Start", "Message"}), IsEmpty());
}

TEST_F(PopupMenu, OnlyVietTogglesItsOwnMarkAndNothingElse) {
  ASSERT_FALSE(window().item("OnlyViet")->isChecked());
  Click("OnlyViet");
  EXPECT_TRUE(window().item("OnlyViet")->isChecked());
  EXPECT_TRUE(window().item("Unicode")->isChecked());
  Click("OnlyViet");
  EXPECT_FALSE(window().item("OnlyViet")->isChecked());
  EXPECT_THAT(fake.calls(), IsEmpty());
}

TEST_F(PopupMenu, ConfigShowsTheSettingsWindowAndMinimizesTheMainOne) {
  Click("config");
  EXPECT_TRUE(shell.Settings().isVisible());
  EXPECT_EQ(shell.Settings().windowState(), Qt::WindowNoState);
  EXPECT_TRUE(window().isMinimized());
}

TEST_F(PopupMenu, CompanionItemsStartTheirProgramsByName) {
  for (const char* item : {"Vietcode", "ImeEdit", "FontCreat", "Glyphgrid", "Help"}) Click(item);
  EXPECT_THAT(fake.calls(),
              ElementsAre(Call("Start", "Marovi.exe"), Call("Start", "Tabwright.exe"),
                          Call("Start", "glyphsnap.exe"), Call("Start", "Glyphgrid.exe"),
                          Call("Start", "hh.exe tvhelp.chm")));
  EXPECT_FALSE(window().isMinimized());
  Click("Convert");
  EXPECT_TRUE(window().isMinimized());  // before its program starts
  EXPECT_THAT(fake.calls({"Start"}).back(), Call("Start", "Webrecode.exe"));
}

TEST_F(PopupMenu, AProgramThatIsNotThereIsNamedAndTheProgramGoesOn) {
  fake.programsMissing = true;
  Click("ImeEdit");
  EXPECT_THAT(fake.calls(), ElementsAre(Call("Start", "Tabwright.exe"),
                                        Call("Message",
                                             u"Chưa có chương trình Tabwright cạnh Việt Tavrin hay "
                                             u"trên đường dẫn (PATH).",
                                             u"Việt Tavrin thông báo", platform::Buttons::Ok,
                                             platform::Icon::Exclamation)));
  EXPECT_FALSE(fake.ended());
}

TEST_F(PopupMenu, WithNoHelpViewerTheGuideOpensInTheBrowserPaneBroughtToTheFront) {
  fake.programsMissing = true;
  window().showMinimized();  // the menu opened from the tray icon or the candidate window
  Click("Help");
  EXPECT_FALSE(window().isMinimized());
  EXPECT_TRUE(window().isVisible());
  EXPECT_EQ(Shown(), "its:tvhelp.chm::/index.htm");
  EXPECT_THAT(fake.calls({"Message"}), IsEmpty());
}

TEST_F(PopupMenu, FontItemsStartOnTheCurrentFontsSetThemAndShowTheirNotices) {
  program.settings.VNFontName = u"Arial";
  program.settings.VNFontSize = 12;
  program.settings.NomFontName = u"HanaMinA";
  program.settings.NomFontSize = 20;
  fake.fontAnswers = {platform::FontChoice{u"DejaVu Serif", 10.5},
                      platform::FontChoice{u"HanaMinB", 13.5}};
  Click("VFont");
  Click("CFont");
  const auto calls = fake.calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0], Call("FontDialog", "Chon Font hien thi chu Viet", "Arial", "12.000000"));
  EXPECT_EQ(calls[1], Call("Message", settings::kVietFontNotice, u"Việt Tavrin thông báo",
                           platform::Buttons::Ok, platform::Icon::None));
  EXPECT_EQ(calls[2], Call("FontDialog", "Chon Font xuat ra chu Han", "HanaMinA", "20.000000"));
  EXPECT_EQ(calls[3], Call("Message", settings::kNomFontNotice, u"Việt Tavrin thông báo",
                           platform::Buttons::Ok, platform::Icon::None));
  EXPECT_EQ(program.settings.VNFontName, u"DejaVu Serif");
  EXPECT_EQ(program.settings.VNFontSize, 10);  // a half goes to the even neighbour
  EXPECT_EQ(program.settings.NomFontName, u"HanaMinB");
  EXPECT_EQ(program.settings.NomFontSize, 13.5);
}

TEST_F(PopupMenu, ACancelledFontDialogChangesNothingAndTellsNothing) {
  program.settings.VNFontName = u".VnTime";
  program.settings.NomFontName = u"Lotusink U";
  fake.fontAnswers = {std::nullopt, std::nullopt};
  Click("VFont");
  Click("CFont");
  EXPECT_THAT(fake.calls({"Message"}), IsEmpty());
  EXPECT_EQ(program.settings.VNFontName, u".VnTime");
  EXPECT_EQ(program.settings.NomFontName, u"Lotusink U");
}

TEST_F(PopupMenu, AboutShowsOneWindowThatClosesItselfOnTheTwentiethTick) {
  Click("about");
  QPointer<QXAbout> about = window().menus().about();
  ASSERT_TRUE(about);
  EXPECT_TRUE(about->isVisible());
  EXPECT_EQ(about->windowTitle(), "About VietTavrin2004");
  EXPECT_EQ(about->count(), 1);
  for (int tick = 1; tick < 19; ++tick) about->Timer1_Timer();
  Click("about");  // shown again, not loaded anew: the count goes on
  EXPECT_EQ(window().menus().about(), about.data());
  about->Timer1_Timer();
  EXPECT_TRUE(about->isVisible());
  about->Timer1_Timer();  // the 20th tick
  EXPECT_FALSE(about && about->isVisible());
  Settle();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(about);  // unloaded
  Click("about");
  ASSERT_TRUE(window().menus().about());
  EXPECT_EQ(window().menus().about()->count(), 1);
}

TEST_F(PopupMenu, CloseEndsWithoutAQuestion) {
  Click("Close");
  EXPECT_THAT(fake.calls({"Message"}), IsEmpty());
  EXPECT_TRUE(fake.ended());
}

}  // namespace
}  // namespace tavrin::shell
