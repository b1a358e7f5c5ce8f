// The fixture of the main window's command tests: the program started on the fake desktop in a
// working directory of its own, with the shipped tables.
#pragma once

#include <gtest/gtest.h>
#include <QCoreApplication>

#include "app/program.h"
#include "platform/fake/fake_platform.h"
#include "platform/fake/offscreen.h"
#include "shell/shell.h"
#include "shell/tavrin_u.h"

namespace tavrin::shell::testing {

class StartedProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::fake::OffscreenApplication();
    program.programDir = TAVRIN_TEST_PROGRAM_DIR;
    ASSERT_EQ(shell.Start(), kKeepRunning);
    Settle();  // the start page
    fake.clearCalls();
  }

  TavrinU& window() { return shell.Main(); }
  // What a navigation started is showing once the event loop has run.
  std::string Shown() {
    Settle();
    return window().WebBrowser1().address();
  }
  static void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }

  platform::fake::TemporaryWorkingDirectory dir;
  app::Program program;
  platform::fake::FakePlatform fake;
  platform::Platform platform = fake.platform();
  Shell shell{program, platform};
};

}  // namespace tavrin::shell::testing
