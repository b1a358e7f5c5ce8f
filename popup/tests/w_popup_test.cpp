// The popup window's reading aloud, with the fake sound service and a small sound database in
// the working directory, where the window looks for it.
#include "popup/w_popup.h"

#include <QPushButton>
#include <QTextEdit>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/fake/fake_commands.h"
#include "data/jet4_writer.h"
#include "platform/fake/fake_platform.h"
#include "platform/fake/offscreen.h"
#include "popup/uncompress_string.h"
#include "text/u16.h"

namespace tavrin::popup {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ReadAloud : public ::testing::Test {
 protected:
  void SetUp() override {
    data::WriteSoundDatabase(
        "doctv.MDB", u"doctv",
        {{u"cach0", u"", popup::CompressString("comma pause")},
         {u"cach2", u"", popup::CompressString("stop pause")},
         {u"nam", u"", popup::CompressString("nam")},
         {u"s\u00ac", u"", popup::CompressString("son")},  // 8-bit letters of the readings
         {u"unknown", u"cach1", popup::CompressString("tick")},
         {u"ha", u"", popup::CompressString("ha")}});
    popup.Load();
  }

  // What was heard, each sound by its name.
  std::vector<std::string> Heard() const { return fake.sounds; }
  std::string Text() { return text::ToUtf8(popup.Text1Text()); }
  int Caret() { return popup.Text1()->textCursor().position(); }

  QApplication& application_ = platform::fake::OffscreenApplication();
  platform::fake::TemporaryWorkingDirectory dir_;
  app::Program program;
  platform::fake::FakePlatform fake;
  platform::Platform platform = fake.platform();
  app::fake::FakeCommands commands;
  WPopup popup{program, platform, commands};
};

TEST_F(ReadAloud, WordsArePlayedInOrderWithPausesForPunctuation) {
  const struct {
    std::u16string text;
    std::vector<std::string> heard;
  } cases[] = {
      {u"nam , ha", {"nam", "comma pause", "ha"}},
      {u"nam ! ha : nam", {"nam", "comma pause", "ha", "comma pause", "nam"}},
      {u"nam . ha ? nam", {"nam", "stop pause", "ha", "stop pause", "nam"}},
      {u"nam ha, s\u00ac", {"nam", "tick", "son"}},  // punctuation at a word's end stays in its key
      {u"  nam    ha   ", {"nam", "ha"}},            // several spaces: nothing between
      {u"nam 2024 \u5357 \U0002029B ha", {"nam", "ha"}},  // digits, Hán and Nôm are skipped
      {u"nam \r\nha", {"nam", "ha"}},                     // a line of the readings begins a word
  };
  for (const auto& c : cases) {
    fake.sounds.clear();
    popup.ShowText(c.text);
    popup.Command1()->click();
    EXPECT_EQ(Heard(), c.heard) << text::ToUtf8(c.text);
    EXPECT_TRUE(popup.ReadHalted());
  }
}

TEST_F(ReadAloud, TheWordHeardIsSelectedAndTheCaretEndsAtTheEnd) {
  std::vector<std::string> selected;
  fake.whilePlaying = [&] {
    selected.push_back(popup.Text1()->textCursor().selectedText().toStdString());
    EXPECT_FALSE(popup.ReadHalted());
  };
  popup.ShowText(u"  nam , ha  ");
  popup.Command1()->click();
  EXPECT_THAT(selected, ElementsAre("nam", ",", "ha"));
  // Trimmed, and one space ends the last word.
  EXPECT_EQ(Text(), "nam , ha ");
  EXPECT_EQ(Caret(), 9);
  EXPECT_FALSE(popup.Text1()->textCursor().hasSelection());
  EXPECT_TRUE(popup.Command1()->isEnabled());
}

TEST_F(ReadAloud, ASecondClickStopsAfterTheCurrentWord) {
  fake.whilePlaying = [&] {
    if (fake.sounds.size() == 2) popup.Command1()->click();
  };
  popup.ShowText(u"nam ha nam ha");
  popup.Command1()->click();
  EXPECT_THAT(Heard(), ElementsAre("nam", "ha"));
  EXPECT_TRUE(popup.ReadHalted());
  EXPECT_EQ(Caret(), 14);

  // The next click reads from the start again.
  fake.whilePlaying = nullptr;
  fake.sounds.clear();
  popup.Command1()->click();
  EXPECT_THAT(Heard(), ElementsAre("nam", "ha", "nam", "ha"));
}

TEST_F(ReadAloud, ANewTextAPageOrClosingStopsTheReadingAfterTheCurrentWord) {
  fake.whilePlaying = [&] { popup.ShowText(u"ha ha ha"); };
  popup.ShowText(u"nam nam nam");
  popup.Command1()->click();
  EXPECT_THAT(Heard(), ElementsAre("nam"));
  EXPECT_EQ(Text(), "ha ha ha");

  fake.sounds.clear();
  fake.whilePlaying = [&] { popup.ShowPage("about:blank"); };
  popup.Command1()->click();
  EXPECT_THAT(Heard(), ElementsAre("ha"));
  EXPECT_TRUE(popup.ReadHalted());

  fake.sounds.clear();
  fake.whilePlaying = [&] { EXPECT_FALSE(popup.close()); };  // hidden, not closed
  popup.ShowText(u"nam ha");
  popup.Command1()->click();
  EXPECT_THAT(Heard(), ElementsAre("nam"));
}

TEST_F(ReadAloud, ATextBeyond32767CharactersIsReadWhole) {
  std::u16string text;
  while (text.size() < 40000) text += u"2024 ";  // skipped words, not a sound among them
  popup.ShowText(text + u"nam ha");
  popup.Command1()->click();
  EXPECT_THAT(Heard(), ElementsAre("nam", "ha"));
}

TEST_F(ReadAloud, FirstShownAtTheScreensBottomRightThenWhereItWasLeft) {
  fake.screenRects = {{0, 0, 1024, 768}};
  popup.resize(420, 306);
  popup.ShowPage("about:blank");
  EXPECT_EQ(popup.pos(), QPoint(1024 - 420 - 32, 768 - 306 - 32));
  popup.move(10, 20);  // by the user
  popup.hide();
  popup.ShowText(u"nam");
  EXPECT_EQ(popup.pos(), QPoint(10, 20));
}

TEST_F(ReadAloud, InPageModeTheButtonDoesNothing) {
  popup.ShowText(u"nam ha");
  popup.ShowPage("about:blank");
  popup.Command1()->click();
  EXPECT_THAT(Heard(), IsEmpty());
  EXPECT_EQ(Text(), "nam ha");  // not even trimmed
}

TEST_F(ReadAloud, WhatStopsAReadingIsSaidOnce) {
  const auto messages = [this] { return fake.calls({"Message"}); };
  fake.soundMissing = true;
  popup.ShowText(u"nam ha");
  popup.Command1()->click();
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_TRUE(popup.ReadHalted());

  fake.soundMissing = false;
  fake.clearCalls();
  std::filesystem::remove("doctv.MDB");
  popup.Command1()->click();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_THAT(messages().front(), ::testing::HasSubstr("doctv.MDB"));
  EXPECT_THAT(Heard(), IsEmpty());
  EXPECT_TRUE(popup.ReadHalted());
}

}  // namespace
}  // namespace tavrin::popup
