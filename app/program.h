// The program-wide values of the main program, one copy each, grouped by the subsystem that owns
// them. main() makes one Program and hands it to every window; tests make as many as they like.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "ime/candidate_pages.h"
#include "ime/delivery.h"
#include "ime/ime_table.h"
#include "platform/platform.h"
#include "viet/letter_tables.h"

namespace tavrin::app {

// The settings while the program runs (the current character set and input-method mode are the
// texts of the settings window's two lists).
struct SettingsValues {
  std::u16string NomFontName = u"Lotusink U";
  double NomFontSize = 16;
  std::u16string VNFontName = u"Arial";
  std::int16_t VNFontSize = 12;
  bool System98 = false;
  // Where the user left the candidate window by dragging it; until then it opens by the window
  // typed in.
  std::optional<platform::Point> HVTNPPosition;
};

struct Program {
  SettingsValues settings;
  viet::LetterTables letters;
  std::u16string KeyBuffer;  // keys of the syllable or code being composed
  std::u16string ModeCaption, ModeShortName;
  std::u16string VietCodeCaption;
  ime::ImeTable table;               // the loaded input-method table
  ime::CandidateState candidates;    // shared by the candidate window and the lookup area
  ime::DeliveryTarget target;        // where the input method delivers
  std::filesystem::path programDir;  // where the tables and companion files are read
  bool ShowInPopup = false;
};

}  // namespace tavrin::app
