#include "ime/candidate_keys.h"

namespace tavrin::ime {
namespace {

// Keys that act on a reading only; with none on screen they are the application's.
bool IsReadingKey(int k) {
  return k == 8 || k == 27 || k == 32 || k == 38 || k == 40 || k == 188 || k == 190 ||
         (k >= 48 && k <= 57);
}

}  // namespace

CandidateKeyAction CandidateKeyRule(int k, std::uint8_t modifiers,
                                    const CandidateKeyContext& context) {
  using enum CandidateKeyAction;
  const bool controlAlone = modifiers == kControl;
  const bool composing = context.composedLength > 0;
  const bool idle = !composing && !context.keysTyped && context.noCandidatePage;

  if (k == 27 && context.popupVisible) return HidePopup;
  if (idle && IsReadingKey(k)) return PassToApplication;

  if (k == 8) {
    if (!composing) return PassToApplication;  // also when the box emptied itself
    return context.composedLength >= 2 ? DropLastKey : ClearComposition;
  }
  if ((k == 90 || k == 122) && composing) {
    return context.popupVisible ? HidePopup : ClearComposition;
  }
  if (k == 27) return composing ? ClearComposition : Nothing;
  if (k == 40) return context.noCandidatePage ? CaretToLineEnd : NextPage;
  if (k == 38) return context.noCandidatePage ? CaretToLineStart : PreviousPage;
  if (k == 188) return DeliverSyllableWithComma;
  if (k == 190) return DeliverSyllableWithPeriod;
  if (k >= 65 && k <= 127) return controlAlone ? Nothing : AppendKey;
  if (k == 32) return DeliverSyllableWithSpace;
  if (k >= 48 && k <= 57) {
    if (context.noCandidatePage && context.pinYinChecked) return AppendToneDigit;
    return controlAlone ? ShowCandidateMeaning : ChooseCandidate;
  }
  return Nothing;
}

}  // namespace tavrin::ime
