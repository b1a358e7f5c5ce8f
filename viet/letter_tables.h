// The Telex letter table: 146 key sequences and, entry for entry, the letter each stands for in
// Unicode and in the three 8-bit Vietnamese sets (TCVN3, VNI-WIN, VietWare-X).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrin::viet {

inline constexpr int kLetterSlots = 160;
inline constexpr int kLetterEntries = 146;  // 73 small letters, then their capitals

// The lists the composition works with. Before the first build every slot is empty and
// LetterCount is 0, so every conversion leaves its input as it is.
struct LetterTables {
  std::array<std::u16string, kLetterSlots> TelexKeyList;
  // The letters of the working 8-bit set, one character per byte (see text/cp1252.h).
  std::array<std::u16string, kLetterSlots> SetLetterList;
  std::array<std::u16string, kLetterSlots> UnicodeLetterList;
  int LetterCount = 0;
};

// The set codes of BuildLetterTables.
inline constexpr std::int16_t kSetVietWareX = 1;
inline constexpr std::int16_t kSetTcvn3 = 2;
inline constexpr std::int16_t kSetVniWin = 3;

// Rebuilds the lists with the working 8-bit set that setCode chooses: 2 = TCVN3,
// 3 = VNI-WIN, any other value = VietWare-X.
void BuildLetterTables(LetterTables& letters, std::int16_t setCode);

// The first slot whose Unicode letter is letter; -1 when no letter of the table is.
int UnicodeLetterSlot(char16_t letter, const LetterTables& letters);

}  // namespace tavrin::viet
