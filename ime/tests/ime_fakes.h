// Fakes of what the input method reaches outside its own folder: the main window's marks and
// buttons; the commands of the other subsystems are app's recording fake.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/fake/fake_commands.h"
#include "app/program.h"
#include "ime/ime_host.h"
#include "platform/fake/fake_platform.h"
#include "platform/fake/offscreen.h"
#include "text/u16.h"

namespace tavrin::ime::testing {

class FakeHost : public ImeHost {
 public:
  std::map<std::string, bool, std::less<>> items, buttons;
  std::u16string status, lookupBoxFont;
  bool minimized = false;
  int lookupBoxEmptied = 0;
  platform::WindowHandle main = 7;

  bool checked(std::string_view item) override {
    auto it = items.find(item);
    return it != items.end() && it->second;
  }
  void setChecked(std::string_view item, bool on) override { items[std::string(item)] = on; }
  bool pressed(std::string_view button) override {
    auto it = buttons.find(button);
    return it != buttons.end() && it->second;
  }
  void setPressed(std::string_view button, bool on) override { buttons[std::string(button)] = on; }
  void setStatusText(std::u16string_view text) override { status = text; }
  void setLookupBoxFont(std::u16string_view family) override { lookupBoxFont = family; }
  void minimizeIfNormal() override { minimized = true; }
  void emptyLookupBox() override { ++lookupBoxEmptied; }
  platform::WindowHandle mainWindow() override { return main; }
};

using FakeCommands = app::fake::FakeCommands;

// The input method's surroundings in a test: the program's values, the fake desktop with an
// editor in front, the main window's marks and the other subsystems' commands, in a working
// directory of their own that is also the program directory.
class ImeTest : public ::testing::Test {
 protected:
  static constexpr platform::WindowHandle kEditor = 500, kEditorFocus = 501;

  ImeTest() {
    program.programDir = dir_.path();
    fake.foreground = kEditor;
    fake.focused = kEditorFocus;
    fake.threads[kEditor] = 50;
  }

  QApplication& app_ = platform::fake::OffscreenApplication();
  platform::fake::TemporaryWorkingDirectory dir_;
  app::Program program;
  platform::fake::FakePlatform fake;
  platform::Platform platform = fake.platform();
  FakeHost host;
  FakeCommands commands;
};

// count code points in a row from first: a table entry with many candidates.
inline std::vector<char32_t> Consecutive(char32_t first, int count) {
  std::vector<char32_t> run;
  for (int i = 0; i < count; ++i) run.push_back(first + i);
  return run;
}

}  // namespace tavrin::ime::testing
