// Fakes of what the input method reaches outside its own folder: the main window's marks and
// buttons, and the commands of the other subsystems.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ime/ime_host.h"
#include "platform/fake/fake_platform.h"
#include "platform/fake/offscreen.h"
#include "app/commands.h"
#include "app/program.h"
#include "text/u16.h"

namespace tavrin::ime::testing {

class FakeHost : public ImeHost {
 public:
  std::map<std::string, bool, std::less<>> items, buttons;
  std::u16string status, lookupBoxFont;
  bool minimized = false;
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
  platform::WindowHandle mainWindow() override { return main; }
};

// Records the commands run, as "Name(argument)".
class FakeCommands : public app::Commands {
 public:
  std::vector<std::string> calls;
  bool popupVisible = false;
  std::u16string vietCode = u"Unicode", imeMode = u"Telex->Han";

  void ShowCharacterPage(std::u16string_view code) override {
    calls.push_back("ShowCharacterPage(" + text::ToUtf8(code) + ")");
  }
  void LookupSelection() override { calls.push_back("LookupSelection()"); }
  void TransliterateSelection() override { calls.push_back("TransliterateSelection()"); }
  void IMEstate_Click(int) override { calls.push_back("IMEstate_Click()"); }
  bool ImeOn() override { return false; }
  void SwitchMode(ime::ImeMode) override {}
  void SwitchVietCode(viet::VietCode) override {}
  void UnloadCandidateWindow() override {}
  void CandidateText1_Change() override {}
  void ClearCandidateText1() override {}
  std::u16string VietCodeText() override { return vietCode; }
  void SetVietCodeText(std::u16string_view text) override { vietCode = text; }
  std::u16string ImeModeText() override { return imeMode; }
  void SetImeModeText(std::u16string_view text) override { imeMode = text; }
  void ShowPopupPage(std::string_view address) override {
    calls.push_back("ShowPopupPage(" + std::string(address) + ")");
  }
  void ShowPopupText(std::u16string_view) override {}
  bool PopupVisible() override { return popupVisible; }
  platform::WindowHandle PopupHandle() override { return 0; }
  void HidePopup() override {
    calls.push_back("HidePopup()");
    popupVisible = false;
  }
  void MoMenu() override { calls.push_back("MoMenu()"); }
  void ShowSettings() override {}
  void Close_Click(int) override {}
};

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
