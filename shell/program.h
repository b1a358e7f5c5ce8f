// The program-wide values of the main program, one copy each, grouped by the subsystem that owns
// them. main() makes one Program and hands it to every window; tests make as many as they like.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "viet/letter_tables.h"

namespace tavrin::shell {

// The settings while the program runs (the current character set and input-method mode are the
// texts of the settings window's two lists).
struct SettingsValues {
  std::u16string NomFontName = u"Lotusink U";
  double NomFontSize = 16;
  std::u16string VNFontName = u"Arial";
  std::int16_t VNFontSize = 12;
  bool System98 = true;
};

// Where the input method delivers.
struct DeliveryTarget {
  platform::WindowHandle TargetWindow = 0;
  platform::ThreadId TargetThread = 0;
  platform::WindowHandle TargetFocus = 0;
};

struct Program {
  SettingsValues settings;
  viet::LetterTables letters;
  std::u16string KeyBuffer;  // keys of the syllable or code being composed
  std::u16string ModeCaption, ModeShortName;
  std::u16string VietCodeCaption;
  DeliveryTarget target;
  bool ShowInPopup = false;
};

}  // namespace tavrin::shell
