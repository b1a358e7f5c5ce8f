#include "ime/candidate_keys.h"

#include <gtest/gtest.h>

namespace tavrin::ime {
namespace {

using enum CandidateKeyAction;

struct KeyCase {
  const char* what;
  int key;
  std::uint8_t modifiers;
  CandidateKeyContext context;
  CandidateKeyAction action;
};

constexpr CandidateKeyContext kEmpty{};
// The box emptied itself at 11 characters; the keys are still there.
constexpr CandidateKeyContext kKeysKept{.keysTyped = true};
constexpr CandidateKeyContext kComposing{.composedLength = 3, .noCandidatePage = false};
constexpr CandidateKeyContext kOneChar{.composedLength = 1};
constexpr CandidateKeyContext kPopup{.composedLength = 3, .popupVisible = true};
constexpr CandidateKeyContext kPinYinNoPage{.composedLength = 5, .pinYinChecked = true};
constexpr CandidateKeyContext kPinYinPage{
    .composedLength = 5, .noCandidatePage = false, .pinYinChecked = true};

TEST(CandidateKeyRule, FollowsTheRulesInTheirOrder) {
  const KeyCase cases[] = {
      {"backspace, nothing composed", 8, 0, kEmpty, PassToApplication},
      {"backspace, keys kept", 8, 0, kKeysKept, PassToApplication},
      {"backspace, two or more", 8, 0, kComposing, DropLastKey},
      {"backspace, last one", 8, 0, kOneChar, ClearComposition},
      {"z starts a reading", 122, 0, kEmpty, AppendKey},
      {"Z starts a reading", 90, kShift, kEmpty, AppendKey},
      {"z empties a composition", 122, 0, kComposing, ClearComposition},
      {"Z hides a visible popup", 90, kShift, kPopup, HidePopup},
      {"escape, nothing composed", 27, 0, kEmpty, PassToApplication},
      {"escape, keys kept", 27, 0, kKeysKept, Nothing},
      {"escape empties", 27, 0, kComposing, ClearComposition},
      {"escape hides the popup first", 27, 0, kPopup, HidePopup},
      {"escape hides the popup, nothing composed", 27, 0, {.popupVisible = true}, HidePopup},
      {"down, nothing composed", 40, 0, kEmpty, PassToApplication},
      {"down without candidates", 40, 0, kOneChar, CaretToLineEnd},
      {"down pages", 40, 0, kComposing, NextPage},
      {"up, nothing composed", 38, 0, kEmpty, PassToApplication},
      {"up without candidates", 38, 0, kOneChar, CaretToLineStart},
      {"up pages", 38, 0, kComposing, PreviousPage},
      {"comma", 188, 0, kComposing, DeliverSyllableWithComma},
      {"period", 190, 0, kOneChar, DeliverSyllableWithPeriod},
      {"space", 32, 0, kOneChar, DeliverSyllableWithSpace},
      {"space, keys kept: the whole key text", 32, 0, kKeysKept, DeliverSyllableWithSpace},
      {"space, nothing composed", 32, 0, kEmpty, PassToApplication},
      {"comma, nothing composed", 188, 0, kEmpty, PassToApplication},
      {"period, nothing composed", 190, 0, kEmpty, PassToApplication},
      {"letter", 97, 0, kComposing, AppendKey},
      {"capital letter", 65, kShift, kComposing, AppendKey},
      {"control+letter does nothing", 97, kControl, kComposing, Nothing},
      {"control+shift+letter is no control alone", 65, kControl | kShift, kComposing, AppendKey},
      {"digit chooses", 49, 0, kComposing, ChooseCandidate},
      {"control+digit shows the meaning", 48, kControl, kComposing, ShowCandidateMeaning},
      {"digit, nothing composed", 51, 0, kEmpty, PassToApplication},
      {"control+digit, nothing composed", 51, kControl, kEmpty, PassToApplication},
      {"digit without candidates chooses nothing there", 51, 0, kOneChar, ChooseCandidate},
      {"pinyin digit, nothing composed", 51, 0, {.pinYinChecked = true}, PassToApplication},
      {"pinyin tone digit", 51, 0, kPinYinNoPage, AppendToneDigit},
      {"pinyin digit with a page chooses", 51, 0, kPinYinPage, ChooseCandidate},
      {"other keys", 112 + 100, 0, kComposing, Nothing},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(CandidateKeyRule(c.key, c.modifiers, c.context), c.action) << c.what;
  }
}

}  // namespace
}  // namespace tavrin::ime
