// What each input-method-mode switch shows and does: captions, the letter tables it builds, the
// dictionary buttons and the order of its steps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ime/ime_mode.h"

namespace tavrin::ime {

enum class ButtonState { Pressed, Raised, Unchanged };

struct ModeSwitch {
  ImeMode mode;
  std::string_view menuItem;                  // "TelexH", "TelexN", "CangJieH", "CangJie", "PinYin"
  std::u16string_view caption;                // ModeCaption
  std::u16string_view shortName;              // ModeShortName
  std::optional<std::int16_t> letterSetCode;  // none: the switch builds no letter tables
  ButtonState han, nom, viet;                 // toolbar buttons "Han", "Nom", "Viet"
  // The Telex switches set the buttons before loading, so the table loads the transliteration
  // file of its own dictionary; the others load first and set the buttons last.
  bool buttonsBeforeLoad;
  std::u16string_view statusPrefix;
  bool statusWithVietCode;  // "PinYin Han" shows the mode caption alone
};

// The switch of a mode; nullptr for the two VNI modes, which have none.
const ModeSwitch* ModeSwitchOf(ImeMode mode);

// The status bar text after a switch.
std::u16string ModeStatusText(const ModeSwitch& modeSwitch, std::u16string_view vietCodeCaption);

// The candidate window's title strip text for a mode caption.
std::u16string CandidateTitle(std::u16string_view modeCaption);

}  // namespace tavrin::ime
