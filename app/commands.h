// The commands the subsystems run in each other. The shell implements them and wires the windows
// to them at start-up; a subsystem includes this and the engine, never another's windows, and
// its tests use a fake of it.
#pragma once

#include <string>
#include <string_view>

#include "ime/ime_mode.h"
#include "platform/platform.h"
#include "viet/viet_code.h"

namespace tavrin::app {

class Commands {
 public:
  virtual ~Commands() = default;

  // Lookup and transliteration.
  virtual void ShowCharacterPage(std::u16string_view hexCode) = 0;
  virtual void LookupSelection() = 0;
  virtual void TransliterateSelection() = 0;

  // Input method: on/off (the index of the menu item is passed along and not used), whether it
  // is on, the mode switches (TelexH_Click, TelexN_Click, CangJieH_Click, CangJie_Click,
  // PINYIN_Click; the two VNI modes have none), the character-set switches (Unicode, VW2, VNI2,
  // TCVN), and the candidate window's unloading at shutdown. A mode switch drops the reading
  // typed so far and its candidates, in the candidate window and the lookup box, unless it is
  // kept to be looked up again in the new mode's table (the Telex hot keys and buttons).
  virtual void IMEstate_Click(int index) = 0;
  virtual bool ImeOn() = 0;
  virtual void SwitchMode(ime::ImeMode mode) = 0;
  virtual void SwitchModeKeepingReading(ime::ImeMode mode) = 0;
  virtual void SwitchVietCode(viet::VietCode code) = 0;
  virtual void UnloadCandidateWindow() = 0;
  // The candidate window's search of the keys typed so far (Text1_Change), when it is open.
  virtual void CandidateText1_Change() = 0;
  // Empties the candidate window's text box, and with it its candidates and page, when it is open.
  virtual void ClearCandidateText1() = 0;

  // The settings window's lists: the current character set and input-method mode, as texts
  // (the user may type anything into them).
  virtual std::u16string VietCodeText() = 0;
  virtual void SetVietCodeText(std::u16string_view text) = 0;
  virtual std::u16string ImeModeText() = 0;
  virtual void SetImeModeText(std::u16string_view text) = 0;

  // Popup window.
  virtual void ShowPopupPage(std::string_view address) = 0;
  virtual void ShowPopupText(std::u16string_view text) = 0;
  virtual bool PopupVisible() = 0;
  virtual platform::WindowHandle PopupHandle() = 0;
  virtual void HidePopup() = 0;

  // Shell.
  virtual void MoMenu() = 0;
  virtual void ShowSettings() = 0;
  virtual void Close_Click(int index) = 0;
};

}  // namespace tavrin::app
