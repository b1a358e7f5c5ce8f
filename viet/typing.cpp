#include "viet/typing.h"

namespace tavrin::viet {
namespace {

bool IsToneKey(char16_t ch) {
  return std::u16string_view(u"sfrxjSFRXJ").find(ch) != std::u16string_view::npos;
}

const std::u16string* KeysOfLetter(char16_t letter, const LetterTables& letters) {
  for (int slot = 0; slot < letters.LetterCount; ++slot) {
    if (letters.UnicodeLetterList[slot] == std::u16string_view(&letter, 1)) {
      return &letters.TelexKeyList[slot];
    }
  }
  return nullptr;
}

}  // namespace

std::u16string TypedKeys(std::u16string_view word, const LetterTables& letters) {
  std::u16string keys;
  std::u16string tone;
  for (char16_t ch : word) {
    const std::u16string* sequence = KeysOfLetter(ch, letters);
    if (sequence == nullptr) {
      keys.push_back(ch);
    } else if (sequence->size() > 1 && IsToneKey(sequence->back())) {
      keys.append(*sequence, 0, sequence->size() - 1);
      tone = sequence->back();
    } else {
      keys.append(*sequence);
    }
  }
  return keys + tone;
}

std::u16string SetTextOf(std::u16string_view text, const LetterTables& letters) {
  std::u16string out;
  for (char16_t ch : text) {
    int slot = 0;
    while (slot < letters.LetterCount &&
           letters.UnicodeLetterList[slot] != std::u16string_view(&ch, 1)) {
      ++slot;
    }
    if (slot < letters.LetterCount)
      out += letters.SetLetterList[slot];
    else
      out.push_back(ch);
  }
  return out;
}

}  // namespace tavrin::viet
