#include "ime/delivery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"

namespace tavrin::ime {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr platform::WindowHandle kEditor = 500, kEditorFocus = 501, kOwnWindow = 9;
constexpr platform::ThreadId kEditorThread = 50;

const char* const kSpace[] = {"Key(32, 32, \"down\")", "Key(32, 32, \"up\")"};

class DeliverTextTest : public ::testing::Test {
 protected:
  DeliverTextTest() {
    viet::BuildLetterTables(letters, viet::kSetVietWareX);
    fake.foreground = kEditor;
    fake.focused = kEditorFocus;
    fake.threads[kEditor] = kEditorThread;
    fake.threads[kOwnWindow] = fake.ownThread;
  }

  bool Deliver(std::u16string_view text, char16_t suffix) {
    fake.clearCalls();
    return DeliverText(fake.platform(), target, settings, letters, text, suffix, pair,
                       [this] { ++finished; });
  }

  std::vector<std::string> Keys() { return fake.calls({"Key"}); }

  platform::fake::FakePlatform fake;
  viet::LetterTables letters;
  DeliveryTarget target;
  DeliverySettings settings;
  SurrogatePair pair;
  int finished = 0;
};

TEST_F(DeliverTextTest, TwoKPostsABmpCharacterThenASpace) {
  ASSERT_TRUE(Deliver(u"4E00", u'1'));
  EXPECT_THAT(fake.calls({"Attach", "PostChar", "Key"}),
              ElementsAre("Attach(0, false)", "Attach(50, true)", "PostChar(501, 19968)",
                          kSpace[0], kSpace[1]));
  EXPECT_EQ(target.TargetFocus, kEditorFocus);
  EXPECT_EQ(finished, 1);
}

TEST_F(DeliverTextTest, TwoKPostsASurrogatePairBeyondTheBmp) {
  ASSERT_TRUE(Deliver(u"20000", u'1'));
  EXPECT_THAT(fake.calls({"PostChar"}),
              ElementsAre("PostChar(501, 55360)", "PostChar(501, 56320)"));
  EXPECT_EQ(pair.high, 55360);
  EXPECT_EQ(pair.low, 56320);
}

TEST_F(DeliverTextTest, TwoKTypesASyllableAndItsComma) {
  ASSERT_TRUE(Deliver(u"vi\u1EC7t", u','));
  EXPECT_THAT(fake.calls({"PostChar"}),
              ElementsAre("PostChar(501, 118)", "PostChar(501, 105)", "PostChar(501, 7879)",
                          "PostChar(501, 116)", "PostChar(501, 44)"));
  EXPECT_THAT(Keys(), IsEmpty());
}

TEST_F(DeliverTextTest, NinetyEightPastesRichTextAndTypesTheSpaceOnceItIsTaken) {
  settings.System98 = true;
  settings.NomFontSize = 16;
  ASSERT_TRUE(Deliver(u"8A9E", u'1'));
  EXPECT_EQ(fake.rtf.substr(fake.rtf.size() - 18), "\\fs32\\u-30050\\'3f}");
  EXPECT_EQ(fake.plainText, u"\u8A9E");
  EXPECT_THAT(Keys(), ElementsAre("Key(17, 29, \"down\")", "Key(86, 23, \"down\")",
                                  "Key(86, 23, \"up\")", "Key(17, 29, \"up\")"));
  EXPECT_EQ(finished, 0);
  fake.clearCalls();
  fake.pasteTaken();
  EXPECT_THAT(Keys(), ElementsAre(kSpace[0], kSpace[1]));
  EXPECT_EQ(finished, 1);
}

// A dialog that came up while the application fetched the text (the close question) must not
// be answered by our space; the delivery still ends.
TEST_F(DeliverTextTest, NinetyEightDropsWhatFollowsWhenAnotherWindowCameToTheFront) {
  settings.System98 = true;
  ASSERT_TRUE(Deliver(u"vi\u1EC7t", u','));
  fake.foreground = kOwnWindow;
  fake.clearCalls();
  fake.pasteTaken();
  EXPECT_THAT(fake.calls({"Key", "PostChar"}), IsEmpty());
  EXPECT_EQ(finished, 1);
}

TEST_F(DeliverTextTest, NinetyEightTypesIntoATerminal) {
  settings.System98 = true;
  fake.classes[kEditor] = "XTerm";
  ASSERT_TRUE(Deliver(u"4E00", u'1'));
  EXPECT_THAT(fake.calls({"OfferPaste", "PostChar", "Key"}),
              ElementsAre("PostChar(501, 19968)", kSpace[0], kSpace[1]));
  EXPECT_EQ(finished, 1);
}

TEST(IsTerminal, KnowsTheCommonTerminalsByTheirClass) {
  for (const char* terminal : {"XTerm", "UXTerm", "URxvt", "Gnome-terminal", "konsole",
                               "Xfce4-terminal", "kitty", "Alacritty"}) {
    EXPECT_TRUE(IsTerminal(terminal)) << terminal;
  }
  for (const char* other : {"Gedit", "libreoffice-writer", "Zenity", "firefox", ""}) {
    EXPECT_FALSE(IsTerminal(other)) << other;
  }
}

TEST_F(DeliverTextTest, NinetyEightPastesASurrogatePairCharacter) {
  settings.System98 = true;
  ASSERT_TRUE(Deliver(u"20000", u'1'));
  EXPECT_NE(fake.rtf.find("\\u-10176?\\u56320?}"), std::string::npos);
  EXPECT_EQ(fake.plainText, u"\U00020000");
}

TEST_F(DeliverTextTest, SpaceWithNothingComposedPastesAnEmptyRichText) {
  settings.System98 = true;
  settings.VNFontName = u"Arial";
  ASSERT_TRUE(Deliver(u"", u' '));
  EXPECT_EQ(fake.rtf.substr(fake.rtf.size() - 7), "\\fs24 }");
  EXPECT_EQ(fake.plainText, u"");
}

TEST_F(DeliverTextTest, RefusesTheProgramsOwnWindowEveryTime) {
  Deliver(u"4E00", u'1');
  fake.foreground = kOwnWindow;
  EXPECT_FALSE(Deliver(u"4E00", u'1'));
  EXPECT_THAT(fake.calls({"PostChar", "Key", "OfferPaste"}), IsEmpty());
  EXPECT_FALSE(Deliver(u"4E00", u'1'));  // still in front: still refused
  EXPECT_THAT(fake.calls({"PostChar", "Key", "OfferPaste"}), IsEmpty());
  EXPECT_EQ(finished, 1);  // the first delivery only
  fake.foreground = kEditor;
  EXPECT_TRUE(Deliver(u"4E00", u'1'));
  EXPECT_THAT(fake.calls({"Attach"}), ElementsAre("Attach(1, false)", "Attach(50, true)"));
}

TEST_F(DeliverTextTest, StaysAttachedWhileTheForegroundStays) {
  Deliver(u"4E00", u'1');
  Deliver(u"4E01", u'1');
  EXPECT_THAT(fake.calls({"Attach"}), IsEmpty());
}

}  // namespace
}  // namespace tavrin::ime
