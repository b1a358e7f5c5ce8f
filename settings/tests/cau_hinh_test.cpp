#include "settings/cau_hinh.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>

#include "platform/fake/fake_platform.h"
#include "platform/fake/offscreen.h"
#include "settings/settings_text.h"
#include "text/u16.h"

namespace tavrin::settings {
namespace {

using platform::fake::Call;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The switches as the main window runs them, as far as the settings see them: the list shows
// the name, and a character set brings its Vietnamese font.
class FakeCommands : public app::Commands {
 public:
  FakeCommands(app::Program& program) : program_(program) {}
  CauHinh* window = nullptr;
  std::vector<std::string> switches;

  void SwitchMode(ime::ImeMode mode) override {
    switches.push_back(Call("Mode", ime::ImeModeName(mode)));
    window->setCombo2Text(ime::ImeModeName(mode));
  }
  void SwitchModeKeepingReading(ime::ImeMode mode) override {
    switches.push_back(Call("ModeKeepingReading", ime::ImeModeName(mode)));
  }
  void SwitchVietCode(viet::VietCode code) override {
    switches.push_back(Call("Set", viet::VietCodeName(code)));
    window->setCombo1Text(viet::VietCodeName(code));
    program_.settings.VNFontName = std::u16string(DefaultVietFont(code));
    program_.settings.VNFontSize = 12;
  }
  void ShowCharacterPage(std::u16string_view) override {}
  void LookupSelection() override {}
  void TransliterateSelection() override {}
  void IMEstate_Click(int) override {}
  bool ImeOn() override { return false; }
  void UnloadCandidateWindow() override {}
  void CandidateText1_Change() override {}
  void ClearCandidateText1() override {}
  std::u16string VietCodeText() override { return window->combo1Text(); }
  void SetVietCodeText(std::u16string_view t) override { window->setCombo1Text(t); }
  std::u16string ImeModeText() override { return window->combo2Text(); }
  void SetImeModeText(std::u16string_view t) override { window->setCombo2Text(t); }
  void ShowPopupPage(std::string_view) override {}
  void ShowPopupText(std::u16string_view) override {}
  bool PopupVisible() override { return false; }
  platform::WindowHandle PopupHandle() override { return 0; }
  void HidePopup() override {}
  void MoMenu() override {}
  void ShowSettings() override {}
  void Close_Click(int) override {}

 private:
  app::Program& program_;
};

class Settings : public ::testing::Test {
 protected:
  bool appReady_ = (platform::fake::OffscreenApplication(), true);
  app::Program program;
  platform::fake::FakePlatform fake;
  platform::Platform platform = fake.platform();
  FakeCommands commands{program};
  CauHinh window{program, platform, commands};

  void Load(std::map<std::string, std::u16string> stored) {
    for (auto& [key, value] : stored) fake.store["Settings/" + key] = value;
    commands.window = &window;
    window.Load();
  }
  std::u16string Saved(const std::string& key) { return fake.store["Settings/" + key]; }
};

TEST_F(Settings, AnEmptyStoreGivesTheDefaults) {
  Load({});
  EXPECT_THAT(commands.switches, ElementsAre(Call("Set", "Unicode"), Call("Mode", "Telex->Han")));
  EXPECT_EQ(window.combo1Text(), u"Unicode");
  EXPECT_EQ(window.combo2Text(), u"Telex->Han");
  EXPECT_EQ(program.settings.NomFontName, u"Lotusink U");
  EXPECT_EQ(program.settings.NomFontSize, 16);
  EXPECT_EQ(program.settings.VNFontName, u"Arial");
  EXPECT_EQ(program.settings.VNFontSize, 12);
  EXPECT_FALSE(program.settings.System98);  // typing characters works everywhere
  EXPECT_EQ(window.label3Text(), u"Arial, 12");
  EXPECT_EQ(window.label4Text(), u"Lotusink U, 16");
  EXPECT_THAT(fake.calls(), IsEmpty());  // loading writes nothing and asks nothing
}

TEST_F(Settings, TheCandidateWindowsPlaceIsKeptOnlyOnceTheUserHasLeftItSomewhere) {
  Load({});
  EXPECT_FALSE(program.settings.HVTNPPosition);
  window.SaveCauhinh();
  EXPECT_EQ(fake.calls({"SaveSetting"}).size(), 7u);  // no place to keep yet
  EXPECT_EQ(fake.store.count("Settings/HVTNPLeft"), 0u);

  program.settings.HVTNPPosition = platform::Point{-300, 650};
  window.SaveCauhinh();
  EXPECT_EQ(Saved("HVTNPLeft"), u"-300");
  EXPECT_EQ(Saved("HVTNPTop"), u"650");
  EXPECT_EQ(Saved("VN Code"), u"Unicode");  // the seven keys as they were
}

TEST_F(Settings, AStoredPlaceIsReadAsAPairOfWholeNumbers) {
  Load({});
  const struct {
    std::u16string left, top;
    std::optional<platform::Point> read;
  } cases[] = {
      {u"120", u"700", platform::Point{120, 700}},
      {u"120", u"", std::nullopt},
      {u"abc", u"700", std::nullopt},
      {u"12.5", u"700", std::nullopt},
  };
  for (const auto& c : cases) {
    fake.store["Settings/HVTNPLeft"] = c.left;
    fake.store["Settings/HVTNPTop"] = c.top;
    window.NapCauhinh();
    EXPECT_EQ(program.settings.HVTNPPosition, c.read) << text::ToUtf8(c.left);
  }
}

TEST_F(Settings, AStoredCharacterSetBringsItsOwnFont) {
  Load({{"VN Code", u"TCVN3"}, {"VN Font Name", u"Times New Roman"}, {"VN Font Size", u"14"}});
  EXPECT_EQ(program.settings.VNFontName, u".VnTime");
  EXPECT_EQ(program.settings.VNFontSize, 12);
  EXPECT_EQ(window.label3Text(), u".VnTime, 12");
}

TEST_F(Settings, AnUnknownCharacterSetSwitchesNothingAndIsSavedBack) {
  Load({{"VN Code", u"abc"}, {"VN Font Name", u"Times New Roman"}});
  EXPECT_THAT(commands.switches, ElementsAre(Call("Mode", "Telex->Han")));
  EXPECT_EQ(program.settings.VNFontName, u"Times New Roman");
  EXPECT_EQ(window.combo1Text(), u"abc");
  window.SaveCauhinh();
  EXPECT_EQ(Saved("VN Code"), u"abc");
}

TEST_F(Settings, AnUnknownModeStartsInTelexHanAndAVniModeInNone) {
  Load({{"Present IME", u"abc"}});
  EXPECT_EQ(commands.switches.back(), Call("Mode", "Telex->Han"));
  EXPECT_EQ(window.combo2Text(), u"Telex->Han");

  Settings::TearDown();
  app::Program other;
  FakeCommands otherCommands{other};
  platform::fake::FakePlatform otherFake;
  platform::Platform otherPlatform = otherFake.platform();
  otherFake.store["Settings/Present IME"] = u"VNI->Han";
  CauHinh vni{other, otherPlatform, otherCommands};
  otherCommands.window = &vni;
  vni.Load();
  EXPECT_THAT(otherCommands.switches, ElementsAre(Call("Set", "Unicode")));
  EXPECT_EQ(vni.combo2Text(), u"VNI->Han");
  vni.SaveCauhinh();
  EXPECT_EQ(otherFake.store["Settings/Present IME"], u"VNI->Han");
}

TEST_F(Settings, StoredTextsThatAreNoSizeOrBooleanGiveTheDefaults) {
  Load({{"VN Code", u"none"},
        {"VN Font Size", u"12.5"},
        {"Nom Font Size", u"big"},
        {"System 98", u"maybe"}});
  EXPECT_EQ(program.settings.VNFontSize, 12);
  EXPECT_EQ(program.settings.NomFontSize, 16);
  EXPECT_FALSE(program.settings.System98);
}

TEST_F(Settings, ReadsFractionsAndTrue) {
  Load({{"VN Code", u"none"},
        {"VN Font Size", u"14"},
        {"Nom Font Size", u"10.5"},
        {"System 98", u"True"}});
  EXPECT_EQ(program.settings.VNFontSize, 14);
  EXPECT_EQ(program.settings.NomFontSize, 10.5);
  EXPECT_TRUE(program.settings.System98);
  EXPECT_EQ(window.label4Text(), u"Lotusink U, 10.5");
}

TEST_F(Settings, SavingWritesTheSevenKeys) {
  Load({});
  program.settings.System98 = false;
  window.SaveCauhinh();
  const char app[] = "VietTavrinU2004";
  EXPECT_THAT(fake.calls(),
              ElementsAre(Call("SaveSetting", app, "Settings", "Present IME", "Telex->Han"),
                          Call("SaveSetting", app, "Settings", "VN Code", "Unicode"),
                          Call("SaveSetting", app, "Settings", "Nom Font Name", "Lotusink U"),
                          Call("SaveSetting", app, "Settings", "Nom Font Size", "16"),
                          Call("SaveSetting", app, "Settings", "VN Font Name", "Arial"),
                          Call("SaveSetting", app, "Settings", "VN Font Size", "12"),
                          Call("SaveSetting", app, "Settings", "System 98", "False")));
}

TEST_F(Settings, OkWithAnUnknownModeSwitchesNothingAndKeepsTheText) {
  Load({});
  commands.switches.clear();
  program.KeyBuffer = u"vie";
  window.setCombo2Text(u"abc");
  window.show();
  window.Command1_Click();
  EXPECT_THAT(commands.switches, ElementsAre(Call("Set", "Unicode")));
  EXPECT_TRUE(program.KeyBuffer.empty());
  EXPECT_FALSE(window.isVisible());
  window.SaveCauhinh();
  EXPECT_EQ(Saved("Present IME"), u"abc");
}

TEST_F(Settings, ACharacterSetChosenThenCancelledIsKeptAndItsFontAppliedByTheNextOk) {
  Load({});
  commands.switches.clear();
  window.setCombo1Text(u"TCVN3");
  window.Combo1_Validate();
  EXPECT_EQ(window.label3Text(), u".VnTime, 12");
  window.Command2_Click();
  EXPECT_THAT(commands.switches, IsEmpty());
  EXPECT_EQ(program.settings.VNFontName, u"Arial");
  window.SaveCauhinh();
  EXPECT_EQ(Saved("VN Code"), u"TCVN3");

  window.Command1_Click();
  EXPECT_EQ(program.settings.VNFontName, u".VnTime");
  EXPECT_EQ(program.settings.VNFontSize, 12);
}

TEST_F(Settings, LeavingTheListOfSetsShowsTheSetsFont) {
  Load({});
  window.show();
  QApplication::setActiveWindow(&window);
  auto* combo = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
  auto* other = window.findChild<QComboBox*>(QStringLiteral("Combo2"));
  combo->setFocus();
  QCoreApplication::processEvents();
  window.setCombo1Text(u"VNI-WIN");
  other->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(window.label3Text(), u"VNI-Times, 12");
  EXPECT_EQ(program.settings.VNFontName, u"Arial");  // only pending until OK
}

TEST_F(Settings, OkPutsThePendingFontsBackOverTheMenusChoice) {
  Load({});
  program.settings.VNFontName = u"Chosen From The Menu";
  program.settings.VNFontSize = 20;
  window.Command1_Click();
  EXPECT_EQ(program.settings.VNFontName, u"Arial");
  EXPECT_EQ(program.settings.VNFontSize, 12);
}

TEST_F(Settings, FontChoosersRoundTheVietnameseSizeAndKeepTheNomFraction) {
  Load({});
  fake.fontAnswers = {platform::FontChoice{u"DejaVu Serif", 10.5},
                      platform::FontChoice{u"DejaVu Sans", 11.5},
                      platform::FontChoice{u"Nom Font", 10.5}};
  window.ChooseVietFont();
  EXPECT_EQ(window.pending().vnSize, 10);
  window.ChooseVietFont();
  EXPECT_EQ(window.label3Text(), u"DejaVu Sans, 12");
  window.ChooseNomFont();
  EXPECT_EQ(window.label4Text(), u"Nom Font, 10.5");
  // The dialogs start at the program-wide values, not the pending ones.
  EXPECT_THAT(
      fake.calls({"FontDialog"}),
      ElementsAre(Call("FontDialog", "Chon Font hien thi chu Viet", "Arial", "12.000000"),
                  Call("FontDialog", "Chon Font hien thi chu Viet", "Arial", "12.000000"),
                  Call("FontDialog", "Chon Font xuat ra chu Han", "Lotusink U", "16.000000")));
  const auto notices = fake.calls({"Message"});
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[2],
            Call("Message",
                 u"Định dạng font Hán Nôm xuất ra sẽ chỉ thể hiện trong chế độ tương "
                 u"thích WIN98 (!)\r\nChọn tương thích bằng nút 98/2K trên thanh tác "
                 u"vụ IME.",
                 u"Việt Tavrin thông báo", platform::Buttons::Ok, platform::Icon::None));
  window.Command1_Click();
  window.SaveCauhinh();
  EXPECT_EQ(Saved("Nom Font Size"), u"10.5");
  EXPECT_EQ(Saved("VN Font Size"), u"12");
}

TEST_F(Settings, ACancelledDialogChangesNothingAndTellsNothing) {
  Load({});
  fake.fontAnswers = {platform::FontChoice{u"DejaVu Serif", 10}, std::nullopt, std::nullopt};
  window.ChooseVietFont();
  fake.clearCalls();
  window.ChooseVietFont();
  window.ChooseNomFont();
  EXPECT_EQ(window.label3Text(), u"DejaVu Serif, 10");  // the earlier choice stays pending
  EXPECT_EQ(window.label4Text(), u"Lotusink U, 16");
  EXPECT_THAT(fake.calls({"Message"}), IsEmpty());
}

TEST_F(Settings, TheWindowRefusesToClose) {
  Load({});
  window.show();
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.size(), QSize(448, 278));
}

TEST_F(Settings, TheLoginCheckBoxShowsAndSwitchesTheAutostartEntryAtOnce) {
  Load({});
  auto* check3 = window.findChild<QCheckBox*>(QStringLiteral("Check3"));
  ASSERT_NE(check3, nullptr);
  fake.autostartOn = true;
  window.show();
  EXPECT_TRUE(check3->isChecked());
  check3->click();
  EXPECT_FALSE(fake.autostartOn);
  fake.autostartFails = true;
  check3->click();  // cannot be written: said, and the box shows how things stand
  EXPECT_FALSE(check3->isChecked());
  EXPECT_THAT(fake.calls({"Autostart"}),
              ElementsAre(Call("Autostart", false), Call("Autostart", true)));
  ASSERT_EQ(fake.calls({"Message"}).size(), 1u);
}

}  // namespace
}  // namespace tavrin::settings
