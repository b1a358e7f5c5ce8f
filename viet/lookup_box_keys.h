// The key rules of the main window's lookup box: which rule a released key falls under, and the
// texts the box shows. The box carries the rule out; keeping the decisions here lets the whole
// table of rules be read and tested in one place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "viet/letter_tables.h"

namespace tavrin::viet {

// Modifier state of a key event, as a bit set: 1 Shift, 2 Control, 4 Alt.
inline constexpr int kLookupBoxShift = 1, kLookupBoxControl = 2, kLookupBoxAlt = 4;

enum class LookupBoxKeyAction {
  Nothing,       // the box keeps what its own editing did
  EmptyBox,      // box, count line, candidate page, keys, finished words and pages emptied
  NextPage,      // only when there are pages
  PreviousPage,  // only when there are pages
  DropLastKey,
  FinishWord,  // the composed word and a space join the finished words; no lookup
  AppendLetter,
  AppendToneDigit,  // PinYin: the digit joins the keys
  HideDigit,        // the box shows the word again, without the digit its own editing typed
};

struct LookupBoxKeyContext {
  int boxLength = 0;  // characters the box shows
  int keyCount = 0;   // keys in KeyBuffer
  bool hasPages = false;
  bool pinYinChecked = false;
};

// The rule of a released key, by its virtual-key code (letters 65-90). Keys 91-97 (system keys,
// keypad 0 and 1) are no letters and fall under no rule.
LookupBoxKeyAction LookupBoxKeyRule(int keyCode, int modifiers, const LookupBoxKeyContext& context);

// The place of the page on show (0-9) that a digit chooses as it goes down: 1-9 the places 1 to
// 9, 0 the tenth. Nothing for other keys, and for a digit that PinYin takes as a tone while no
// candidates are shown.
std::optional<int> LookupBoxDigitPlace(int keyCode, bool pinYinChecked, bool hasPages);

// The keys after a letter key: its small letter, or its capital with Control alone (Shift makes
// no capital). In the Telex modes tone keys typed inside the word move to its end ("tosan" ->
// "toans").
std::u16string KeysWithLetter(std::u16string_view keys, int keyCode, int modifiers, bool telex);

// The word the keys compose, in the working 8-bit set. In the simplified-CangJie Nôm mode the keys
// are a code and stay as typed.
std::u16string ComposedWord(std::u16string_view keys, bool cangJieNomChecked,
                            const LetterTables& letters);

// The word the box shows while it is typed: composed in the Telex modes, the raw keys otherwise.
std::u16string TypedWord(std::u16string_view keys, bool telex, bool cangJieNomChecked,
                         const LetterTables& letters);

// The reading searched after a PinYin tone digit: small letters, "uw" written "w", tone keys at
// the end.
std::u16string PinYinReading(std::u16string_view keys);

}  // namespace tavrin::viet
