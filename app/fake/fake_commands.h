// The commands seam for window tests: records the commands run, as "Name(argument)", and keeps
// the texts and the popup state they set.
#pragma once

#include <string>
#include <vector>

#include "app/commands.h"
#include "text/u16.h"

namespace tavrin::app::fake {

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
  void SwitchModeKeepingReading(ime::ImeMode) override {}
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

}  // namespace tavrin::app::fake
