// Termination signals raised in each state a user's program can be in; each test runs in a
// process of its own (the signal's mark stays for the rest of the process).
#include "platform/qt/termination.h"

#include <QElapsedTimer>
#include <QFontDialog>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

#include "platform/fake/offscreen.h"
#include "platform/qt/qt_platform.h"

namespace tavrin::platform::qt {
namespace {

class Termination : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    fake::OffscreenApplication();
    EndOnTerminationSignals();
  }
  // The signal, once the window is up in its own loop.
  void RaiseWhenShown() {
    QTimer::singleShot(200, [signal = GetParam()] { std::raise(signal); });
    clock.start();
  }
  QElapsedTimer clock;
};

// Before the main loop runs: a box's loop ends as if cancelled, and no further box opens.
TEST_P(Termination, AMessageBoxOpenBeforeTheMainLoopClosesAndNoOtherOpens) {
  QtMessages messages;
  RaiseWhenShown();
  EXPECT_EQ(messages.show(u"VietTavrinU2004 dang chay !", u"VietTavrinU2004 Thong bao", Buttons::Ok,
                          Icon::Exclamation),
            Answer::Cancel);
  EXPECT_LT(clock.elapsed(), 1000);
  EXPECT_TRUE(TerminationRequested());
  clock.restart();
  EXPECT_EQ(messages.show(u"Muốn đóng ?", u"T", Buttons::OkCancel, Icon::None), Answer::Cancel);
  EXPECT_LT(clock.elapsed(), 100);
}

// In the main loop: the dialog is cancelled and the main loop ends, once, with nothing left
// spinning.
TEST_P(Termination, ADialogOpenInTheMainLoopIsCancelledAndTheLoopEnds) {
  QtDialogs dialogs;
  std::optional<std::optional<FontChoice>> chosen;
  QTimer::singleShot(0, [&] {
    RaiseWhenShown();
    chosen = dialogs.chooseFont(u"Chon Font xuat ra chu Han", {u"Arial", 16});
  });
  QTimer watchdog;
  watchdog.callOnTimeout([] { QCoreApplication::exit(2); });
  watchdog.start(5000);
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_LT(clock.elapsed(), 1000);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, std::nullopt);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(TerminationRequested());
}

INSTANTIATE_TEST_SUITE_P(EachSignal, Termination, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

}  // namespace
}  // namespace tavrin::platform::qt
