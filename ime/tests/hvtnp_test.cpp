#include "ime/hvtnp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <QTest>
#include <algorithm>

#include "ime/data_files.h"
#include "ime/tests/ime_fakes.h"
#include "platform/fake/fake_platform.h"
#include "platform/fake/offscreen.h"
#include "platform/keys.h"
#include "text/cp1252.h"

namespace tavrin::ime {
namespace {

using platform::fake::Call;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The candidate window over a small table, on the fake desktop, with an editor in front.
class CandidateWindow : public testing::ImeTest {
 protected:
  void SetUp() override {
    UseTable({{u"vieetj", {0x8D8A, 0x925E}},
              {u"nhaats", {0x4E00}},
              {u"mwowif", testing::Consecutive(0x5341, 10)},
              {u"ba", testing::Consecutive(0x5DF4, 25)},
              {u"trong", {}}},
             EntryLayout::FourDigit);
    program.table.Big5UniLine2 = u"/3623436235/";  // 越 (36234) is the partner of 36235
    program.table.Partners = ime::PartnerIndex(program.table.Big5UniLine2);
    viet::BuildLetterTables(program.letters, viet::kSetVietWareX);
    program.ModeCaption = u"Telex chữ Hán";
    program.ModeShortName = u"Telex Han";
    program.settings.System98 = false;
    host.items = {{"TelexH", true}, {"Unicode", true}};
    window = std::make_unique<HVTNP>(program, platform, commands, host);
    window->Open();
    fake.clearCalls();
  }
  void UseTable(const std::vector<TableEntry>& entries, EntryLayout layout) {
    const TableBytes table = FormatImeTable(entries, layout);
    ASSERT_EQ(table.error, "");
    LoadTableLines(program.table, table.bytes);
  }

  void Type(std::u16string_view keys) {
    for (char16_t key : keys) window->KeyUp(key, key >= u'A' && key <= u'Z' ? 1 : 0);
  }
  void Key(int code, int shift = 0) { window->KeyUp(code, shift); }
  std::u16string Text1() { return window->Text1()->text().toStdU16String(); }
  std::string PageFile() { return ReadFileBytes(CandidatePageFile()).value_or("<none>"); }
  std::vector<std::string> Posted() { return fake.calls({"PostChar"}); }

  std::unique_ptr<HVTNP> window;
};

TEST_F(CandidateWindow, ShowsTheSyllableAndSearchesTheKeysTyped) {
  Type(u"vieejt");
  EXPECT_EQ(text::EncodeCp1252(Text1()), "vi\xE3\xFBt");  // việt in VietWare-X
  EXPECT_EQ(program.KeyBuffer, u"vieejt");
  EXPECT_EQ(program.candidates.CandidateCodes[0], u"8D8A");
  EXPECT_THAT(PageFile(), HasSubstr("<P>&#36234;.&#37470; ! End</P>\r\n"));
  // Shown at once from what was written, in the user's runtime directory, not where it runs.
  EXPECT_NE(window->WebBrowser1().document().find(u"\u8D8A.\u925E"), std::u16string::npos);
  EXPECT_EQ(window->WebBrowser1().address(), CandidatePageFile().string());
  EXPECT_TRUE(CandidatePageFile().string().starts_with(qgetenv("XDG_RUNTIME_DIR").toStdString()));
  EXPECT_FALSE(std::filesystem::exists(kCandidatePageFile));
}

TEST_F(CandidateWindow, TheMenuButtonsRightButtonTransliteratesTheSelection) {
  fake.primary = u"\u5357";
  QTest::mouseRelease(window->Command1(), Qt::RightButton);
  EXPECT_THAT(fake.calls({"CaptureSelection", "Key"}),
              ElementsAre(Call("CaptureSelection", "ControlC")));
  EXPECT_THAT(commands.calls, ElementsAre("TransliterateSelection()"));
}

TEST_F(CandidateWindow, ShowsEveryByteOfTheWorkingSet) {
  viet::BuildLetterTables(program.letters, viet::kSetTcvn3);
  Type(u"tuw");
  // ư is the soft hyphen's byte in TCVN3, which would be hidden; it is drawn from U+F0AD.
  EXPECT_EQ(Text1(), u"t\uF0AD");
}

TEST_F(CandidateWindow, ColoursCharactersListedWithAPartner) {
  program.table.Big5UniLine2 = u"/3623437470/";
  program.table.Partners = ime::PartnerIndex(program.table.Big5UniLine2);
  Type(u"vieetj");
  EXPECT_THAT(PageFile(), HasSubstr("&#36234;<FONT color=\"#0066AA\">.&#37470;</FONT> ! End"));
}

TEST_F(CandidateWindow, DigitDeliversTheCandidateThenASpaceIn2K) {
  Type(u"vieetj");
  Key('2');
  EXPECT_THAT(fake.calls({"PostChar", "Key"}),
              ElementsAre("PostChar(501, 37470)", "Key(32, 32, \"down\")", "Key(32, 32, \"up\")"));
  EXPECT_TRUE(program.KeyBuffer.empty());
  EXPECT_EQ(Text1(), u"");
  EXPECT_FALSE(program.candidates.hasPage());
}

TEST_F(CandidateWindow, DigitZeroChoosesTheTenthPlace) {
  Type(u"muwowif");
  Key('0');
  EXPECT_THAT(Posted(), ElementsAre("PostChar(501, 21322)"));  // U+534A, the tenth
}

TEST_F(CandidateWindow, DigitOverAnEmptyPlaceDoesNothing) {
  Type(u"nhaats");
  Key('5');
  EXPECT_THAT(Posted(), IsEmpty());
  EXPECT_EQ(program.KeyBuffer, u"nhaats");
}

TEST_F(CandidateWindow, SpaceCommaAndPeriodDeliverTheSyllable) {
  Type(u"vieejt");
  Key(platform::kVkComma);
  EXPECT_THAT(Posted(),
              ElementsAre("PostChar(501, 118)", "PostChar(501, 105)", "PostChar(501, 7879)",
                          "PostChar(501, 116)", "PostChar(501, 44)"));
  fake.clearCalls();
  host.items["Unicode"] = false;  // an 8-bit set: the bytes as they are shown
  Type(u"as");
  Key(platform::kVkSpace);
  EXPECT_THAT(Posted(), ElementsAre("PostChar(501, 97)", "PostChar(501, 239)"));
  EXPECT_EQ(fake.calls({"Key"}).size(), 2u);
}

TEST_F(CandidateWindow, NinetyEightPastesTheExactRichText) {
  program.settings.System98 = true;
  program.settings.VNFontName = u"Arial";
  Type(u"vieejt");
  Key(platform::kVkSpace);
  EXPECT_EQ(fake.rtf,
            "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2"
            "\\fcharset0 Arial;}}{\\colortbl ;\\red0\\green0\\blue0;}\\viewkind4\\uc1\\pard\\cf1"
            "\\loch\\af0\\hich\\af0\\dbch\\af0\\f0\\fs24 vi\\u7879\\'3ft}");
  EXPECT_EQ(fake.plainText, u"vi\u1EC7t");
}

TEST_F(CandidateWindow, PagesTenAtATime) {
  Type(u"ba");
  EXPECT_EQ(program.candidates.LastPageIndex, 2);
  Key(platform::kVkUp);  // on page 0: nothing
  EXPECT_EQ(program.candidates.PageIndex, 0);
  Key(platform::kVkDown);
  Key(platform::kVkDown);
  EXPECT_THAT(PageFile(), HasSubstr(".&#24076; ! End</P>"));  // the fifth of page 2
  Key(platform::kVkDown);                                     // on the last page: nothing
  EXPECT_EQ(program.candidates.PageIndex, 2);
  Key('1');
  EXPECT_THAT(Posted(), ElementsAre("PostChar(501, 24072)"));  // the 21st candidate
  EXPECT_THAT(fake.calls({"Key"}).size(), 2u);
}

TEST_F(CandidateWindow, TenCandidatesLeaveTheEndMarkOnPageOne) {
  Type(u"muwowif");
  Key(platform::kVkDown);
  EXPECT_THAT(PageFile(), HasSubstr("<P> ! End</P>"));
}

TEST_F(CandidateWindow, EmptyEntryShowsTheEndMarkAndPagesInsteadOfMovingTheCaret) {
  Type(u"trong");
  EXPECT_THAT(PageFile(), HasSubstr("<P> ! End</P>"));
  Key(platform::kVkDown);
  Key('1');
  EXPECT_THAT(fake.calls({"Key", "PostChar"}), IsEmpty());
}

// With nothing composed the keys that act on a reading are the application's, as they were.
TEST_F(CandidateWindow, WithNothingComposedReadingKeysReachTheApplication) {
  for (int key : {platform::kVkDown, platform::kVkUp, platform::kVkEscape, platform::kVkBack,
                  platform::kVkSpace, platform::kVkComma, platform::kVkPeriod, int('7')}) {
    fake.clearCalls();
    Key(key);
    const std::string down = "Key(" + std::to_string(key) + ", " + std::to_string(key);
    EXPECT_THAT(fake.calls({"Key", "PostChar"}),
                ElementsAre(down + ", \"down\")", down + ", \"up\")"))
        << key;
  }
  fake.clearCalls();
  host.items = {{"PinYin", true}};  // no tone digit without a reading
  Key('1');
  EXPECT_THAT(fake.calls({"Key"}), ElementsAre("Key(49, 49, \"down\")", "Key(49, 49, \"up\")"));
  EXPECT_TRUE(program.KeyBuffer.empty());
}

TEST_F(CandidateWindow, AReadingWithoutCandidatesLetsUpAndDownMoveTheCaret) {
  Type(u"q");
  Key(platform::kVkDown);
  Key(platform::kVkUp);
  EXPECT_THAT(fake.calls({"Key"}),
              ElementsAre("Key(35, 35, \"down\")", "Key(35, 35, \"up\")", "Key(39, 39, \"down\")",
                          "Key(39, 39, \"up\")", "Key(36, 34, \"down\")", "Key(36, 34, \"up\")",
                          "Key(37, 37, \"down\")", "Key(37, 37, \"up\")"));
}

TEST_F(CandidateWindow, KeysForTheApplicationGoNowhereWhileOneOfOurWindowsIsInFront) {
  fake.threads[kEditor] = fake.ownThread;
  Key(platform::kVkEscape);
  EXPECT_THAT(fake.calls({"Key"}), IsEmpty());
}

TEST_F(CandidateWindow, BackspaceEditsTheCompositionOrTheApplication) {
  Type(u"vieejt");
  Key(platform::kVkBack);
  EXPECT_EQ(program.KeyBuffer, u"vieej");
  Key(platform::kVkEscape);
  EXPECT_EQ(Text1(), u"");
  EXPECT_TRUE(program.KeyBuffer.empty());
  Key(platform::kVkBack);
  EXPECT_THAT(fake.calls({"Key"}), ElementsAre("Key(8, 8, \"down\")", "Key(8, 8, \"up\")"));
}

// Keys typed while a paste is on its way wait for it, so that nothing overtakes it. The reading
// stays on show until then: the application fetches the paste from our event loop, which emptying
// the candidate page would hold up.
TEST_F(CandidateWindow, KeysWaitForThePasteBeforeThem) {
  program.settings.System98 = true;
  Type(u"vieetj");
  Key('1');
  Type(u"ba");
  Key(platform::kVkSpace);
  EXPECT_EQ(program.KeyBuffer, u"vieetj");
  EXPECT_THAT(fake.calls({"OfferPaste"}).size(), 1u);
  fake.pasteTaken();  // the application has the character: its space, then "ba" and its space
  QCoreApplication::processEvents();
  EXPECT_THAT(fake.calls({"OfferPaste"}).size(), 2u);
  EXPECT_EQ(fake.plainText, u"ba");
  fake.pasteTaken();
  QCoreApplication::processEvents();
  EXPECT_THAT(fake.calls({"Key"}),
              ElementsAre("Key(17, 29, \"down\")", "Key(86, 23, \"down\")", "Key(86, 23, \"up\")",
                          "Key(17, 29, \"up\")", "Key(32, 32, \"down\")", "Key(32, 32, \"up\")",
                          "Key(17, 29, \"down\")", "Key(86, 23, \"down\")", "Key(86, 23, \"up\")",
                          "Key(17, 29, \"up\")", "Key(32, 32, \"down\")", "Key(32, 32, \"up\")"));
}

// "banj?": a key the reading does not take types the syllable as the space bar would, without
// the space, and then itself; the hook library hears when every key is acted on.
TEST_F(CandidateWindow, AKeyOfTheApplicationsEndsTheReadingAndFollowsIt) {
  const platform::KeyReport question{.keyCode = 0, .shift = 1, .keysym = 0x3F, .serial = 4};
  Type(u"banj");
  window->KeyReported(question);
  EXPECT_THAT(fake.calls({"PostChar", "Key", "TypeKey"}),
              ElementsAre("PostChar(501, 98)", "PostChar(501, 7841)", "PostChar(501, 110)",
                          "TypeKey(63, 1)"));
  EXPECT_TRUE(program.KeyBuffer.empty());
  // Nothing is under way only once the "?" too has been typed: a key after it may then go
  // straight to the application.
  const std::vector<std::string> answers = fake.calls({"KeysHandled", "TypeKey"});
  EXPECT_EQ(std::count(answers.begin(), answers.end(), "KeysHandled(4, \"idle\")"), 1);
  EXPECT_EQ(answers.back(), "KeysHandled(4, \"idle\")");

  // With nothing composed the key goes straight on.
  fake.clearCalls();
  window->KeyReported({.keyCode = 0, .shift = 0, .keysym = 0xFF0D, .serial = 5});
  EXPECT_THAT(fake.calls({"PostChar", "TypeKey"}), ElementsAre("TypeKey(65293, 0)"));
}

// In "98" the key waits for the syllable's paste, and the hook library hears that a reading is
// still on its way until the application has it.
TEST_F(CandidateWindow, AKeyOfTheApplicationsWaitsForThePasteOfTheReading) {
  program.settings.System98 = true;
  Type(u"banj");
  window->KeyReported({.keyCode = 0, .shift = 0, .keysym = 0xFF0D, .serial = 5});
  EXPECT_THAT(fake.calls({"OfferPaste"}).size(), 1u);
  EXPECT_THAT(fake.calls({"TypeKey"}), IsEmpty());
  EXPECT_EQ(fake.calls({"KeysHandled"}).back(), "KeysHandled(5, \"pending\")");
  fake.pasteTaken();
  QCoreApplication::processEvents();
  EXPECT_THAT(fake.calls({"Key", "TypeKey"}),
              ElementsAre("Key(17, 29, \"down\")", "Key(86, 23, \"down\")", "Key(86, 23, \"up\")",
                          "Key(17, 29, \"up\")", "TypeKey(65293, 0)"));
  EXPECT_EQ(fake.calls({"KeysHandled"}).back(), "KeysHandled(5, \"idle\")");
}

// The Shift of a "?" is still down when the reading ends: the paste waits until it is up, or it
// would be a Control+Shift+V.
TEST_F(CandidateWindow, TheSyllableWaitsForTheTypistsModifiersToBeUp) {
  program.settings.System98 = true;
  fake.heldModifiers = platform::kShiftMask;
  Type(u"banj");
  window->KeyReported({.keyCode = 0, .shift = 1, .keysym = 0x3F, .serial = 5});
  Type(u"t");  // waits behind
  QTest::qWait(30);
  EXPECT_THAT(fake.calls({"OfferPaste", "Key"}), IsEmpty());
  fake.heldModifiers = 0;
  // The wait polls the modifiers: a loaded machine may take a few turns.
  for (int i = 0; i < 100 && fake.calls({"OfferPaste"}).empty(); ++i) QTest::qWait(10);
  EXPECT_THAT(fake.calls({"OfferPaste"}).size(), 1u);
  fake.pasteTaken();
  QCoreApplication::processEvents();
  EXPECT_THAT(fake.calls({"TypeKey"}), ElementsAre("TypeKey(63, 1)"));
  EXPECT_EQ(program.KeyBuffer, u"t");
}

// "đâu? Tôi": the space comes while the "?" still waits for its turn behind the syllable; it must
// not overtake it.
TEST_F(CandidateWindow, AKeyReportedWhileOthersWaitFollowsThem) {
  fake.heldModifiers = platform::kShiftMask;
  Type(u"banj");
  window->KeyReported({.keyCode = 0, .shift = 1, .keysym = 0x3F, .serial = 5});
  fake.clearCalls();
  fake.heldModifiers = 0;
  // The syllable is typed once Shift is up, and the hook library hears of it: it reports the
  // space that was waiting in the server then.
  fake.whenKeysHandled = [this] {
    window->KeyReported({.keyCode = platform::kVkSpace, .shift = 0, .keysym = 0x20, .serial = 6});
  };
  for (int i = 0; i < 100 && fake.calls({"Key"}).empty(); ++i) QTest::qWait(10);
  EXPECT_THAT(fake.calls({"TypeKey", "Key"}),
              ElementsAre("TypeKey(63, 1)", "Key(32, 32, \"down\")", "Key(32, 32, \"up\")"));
}

TEST_F(CandidateWindow, TheTitleStripDragsTheWindowUntilTheButtonIsUp) {
  const QPoint start = window->pos();
  const auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(window->Label1()->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(window->Label1(), &event);
  };
  mouse(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
  mouse(QEvent::MouseMove, {45, 25}, Qt::LeftButton);
  EXPECT_EQ(window->pos(), start + QPoint(40, 20));
  mouse(QEvent::MouseButtonRelease, {45, 25}, Qt::NoButton);
  mouse(QEvent::MouseMove, {85, 45}, Qt::NoButton);
  EXPECT_EQ(window->pos(), start + QPoint(40, 20));
}

TEST_F(CandidateWindow, ZEmptiesAComposedReadingOrStartsOne) {
  Type(u"z");
  EXPECT_EQ(program.KeyBuffer, u"z");
  Type(u"z");
  EXPECT_EQ(program.KeyBuffer, u"");
  Type(u"ba");
  commands.popupVisible = true;
  Key(platform::kVkEscape);
  EXPECT_THAT(commands.calls, ElementsAre("HidePopup()"));
  EXPECT_EQ(program.KeyBuffer, u"ba");
}

TEST_F(CandidateWindow, ElevenComposedCharactersEmptyTheBoxButKeepTheKeys) {
  Type(u"bcghklmnpqt");  // no letter composes: eleven characters
  EXPECT_EQ(Text1(), u"");
  EXPECT_EQ(program.KeyBuffer, u"bcghklmnpqt");
  Type(u"v");
  EXPECT_EQ(Text1(), u"");
  EXPECT_EQ(program.KeyBuffer, u"bcghklmnpqtv");
  Key(platform::kVkSpace);
  EXPECT_EQ(Posted().size(), 12u);
}

TEST_F(CandidateWindow, ControlAloneShowsMeaningsAndIgnoresLetters) {
  Type(u"vieetj");
  Key('a', platform::kControlMask);
  EXPECT_EQ(program.KeyBuffer, u"vieetj");
  program.table.Big5UniLine2 = u"/3623437470/";
  program.table.Partners = ime::PartnerIndex(program.table.Big5UniLine2);
  Key('2', platform::kControlMask);
  EXPECT_THAT(commands.calls, ElementsAre("ShowCharacterPage(8D8A)"));  // the partner
  EXPECT_TRUE(program.ShowInPopup);
  EXPECT_THAT(Posted(), IsEmpty());
}

TEST_F(CandidateWindow, RefusedDeliveryKeepsTheCandidates) {
  fake.threads[kEditor] = fake.ownThread;  // one of our own windows came to the front
  Type(u"vieetj");
  Key('1');
  EXPECT_THAT(Posted(), IsEmpty());
  EXPECT_EQ(program.KeyBuffer, u"vieetj");
  EXPECT_TRUE(program.candidates.hasPage());
}

TEST_F(CandidateWindow, PinYinDigitsAreToneDigitsUntilCandidatesShow) {
  host.items = {{"PinYin", true}};
  UseTable({{u"zhong1", {0x4E2D, 0x937E}}}, EntryLayout::FourDigit);
  Type(u"zhong");
  Key('1');
  EXPECT_EQ(program.KeyBuffer, u"zhong1");
  EXPECT_EQ(Text1(), u"zhong1");
  Key('2');
  EXPECT_THAT(Posted(), ElementsAre("PostChar(501, 37758)"));
}

TEST_F(CandidateWindow, NomTablesUseTheFiveCharacterLayout) {
  host.items = {{"TelexN", true}};
  UseTable({{u"ngwowif", {0x2029B, 0x4EBA}}}, EntryLayout::FiveChar);
  Type(u"nguwowif");
  EXPECT_THAT(PageFile(), HasSubstr("<P>&#131739;.&#20154; ! End</P>"));
  Key('1');
  EXPECT_THAT(Posted(), ElementsAre("PostChar(501, 55360)", "PostChar(501, 56987)"));
}

TEST_F(CandidateWindow, ButtonsToggleDeliveryModeAndShowTheQuickGuide) {
  EXPECT_EQ(window->Command3()->text(), QStringLiteral("2K"));
  window->Command3()->click();
  EXPECT_EQ(window->Command3()->text(), QStringLiteral("98"));
  EXPECT_TRUE(program.settings.System98);
  window->Command4()->click();
  EXPECT_THAT(commands.calls, ElementsAre("ShowPopupPage(its:nomtdu.chm::/Chidannhanh.htm)"));
  EXPECT_EQ(window->Frame1()->title(), QStringLiteral("Telex Han"));
  // In TCVN3 letters, for the TCVN3 display font.
  EXPECT_EQ(window->Label1()->text().toStdU16String(),
            u"  TVX Th\u00A9u nh\u00CBp ph\u00B8p : Telex ch\u00F7 H\u00B8n");
}

TEST_F(CandidateWindow, ClickOnTheCompositionOpensTheVietnameseDictionaryPage) {
  WriteFileBytes("tdviet.idx", "/a/vieetj/tuwowngf");
  Type(u"vieejt");
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window->Text1(), &press);
  EXPECT_THAT(commands.calls, ElementsAre("ShowPopupPage(its:tdviet.chm::/vvieetj.htm)"));
}

}  // namespace
}  // namespace tavrin::ime
