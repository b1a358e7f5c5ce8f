// Which rule of the candidate window a released key falls under. The window carries the action
// out; keeping the decision here lets the whole table of rules be read and tested in one place.
#pragma once

#include <cstdint>

namespace tavrin::ime {

// Modifier state of a key event, as a bit set.
enum Modifier : std::uint8_t { kShift = 1, kControl = 2, kAlt = 4 };

enum class CandidateKeyAction {
  Nothing,
  PassToApplication,  // the key as it was, to the application
  DropLastKey,
  ClearComposition,
  HidePopup,
  CaretToLineEnd,    // End, Right in the application
  CaretToLineStart,  // Home, Left in the application
  NextPage,
  PreviousPage,
  DeliverSyllableWithComma,
  DeliverSyllableWithPeriod,
  DeliverSyllableWithSpace,
  AppendKey,
  AppendToneDigit,
  ChooseCandidate,
  ShowCandidateMeaning,
};

struct CandidateKeyContext {
  int composedLength = 0;  // characters in the composition box
  bool keysTyped = false;  // KeyBuffer holds keys (the box may have emptied itself)
  bool popupVisible = false;
  bool noCandidatePage = true;  // page 0 is empty
  bool pinYinChecked = false;
};

// Key codes are the program's virtual-key codes, letters as typed (65-90 or 97-122).
CandidateKeyAction CandidateKeyRule(int keyCode, std::uint8_t modifiers,
                                    const CandidateKeyContext& context);

}  // namespace tavrin::ime
