#include "viet/typing.h"

namespace tavrin::viet {
namespace {

bool IsToneKey(char16_t ch) {
  return std::u16string_view(u"sfrxjSFRXJ").find(ch) != std::u16string_view::npos;
}

}  // namespace

std::u16string TypedKeys(std::u16string_view word, const LetterTables& letters) {
  std::u16string keys;
  std::u16string tone;
  for (char16_t ch : word) {
    const int slot = UnicodeLetterSlot(ch, letters);
    if (slot < 0) {
      keys.push_back(ch);
      continue;
    }
    const std::u16string& sequence = letters.TelexKeyList[slot];
    if (sequence.size() > 1 && IsToneKey(sequence.back())) {
      keys.append(sequence, 0, sequence.size() - 1);
      tone = sequence.back();
    } else {
      keys.append(sequence);
    }
  }
  return keys + tone;
}

std::u16string SetTextOf(std::u16string_view text, const LetterTables& letters) {
  std::u16string out;
  for (char16_t ch : text) {
    const int slot = UnicodeLetterSlot(ch, letters);
    if (slot < 0)
      out.push_back(ch);
    else
      out += letters.SetLetterList[slot];
  }
  return out;
}

}  // namespace tavrin::viet
