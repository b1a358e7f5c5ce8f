// The program's key codes (the virtual-key codes the program has always used) and the one table
// that maps them to and from X keysyms and Qt keys.
#pragma once

#include <cstdint>
#include <optional>

namespace tavrin::platform {

inline constexpr int kVkBack = 8, kVkTab = 9, kVkReturn = 13, kVkShift = 16, kVkControl = 17,
                     kVkMenu = 18, kVkEscape = 27, kVkSpace = 32, kVkPrior = 33, kVkNext = 34,
                     kVkEnd = 35, kVkHome = 36, kVkLeft = 37, kVkUp = 38, kVkRight = 39,
                     kVkDown = 40, kVkInsert = 45, kVkDelete = 46, kVkComma = 188, kVkPeriod = 190;
// Digits are 48..57 and letters 65..90, as their ASCII capitals.
inline constexpr int kVkC = 67, kVkV = 86;

// Shift state bits of a key event.
inline constexpr int kShiftMask = 1, kControlMask = 2, kAltMask = 4;

// Codes the keyboard-hook library reports for its hot keys; no keyboard produces them.
inline constexpr int kHotImeMode = 294, kHotTelexHan = 295, kHotImeOnOff = 296, kHotTelexNom = 297,
                     kHotLookup = 338, kHotTransliterate = 344, kHotTransliterateCopy = 381,
                     kHotLookupCopy = 382;

std::optional<std::uint32_t> KeysymOfVirtualKey(int virtualKey);
// Letters map from both cases of their keysym to the capital's code.
std::optional<int> VirtualKeyOfKeysym(std::uint32_t keysym);
std::optional<int> QtKeyOfVirtualKey(int virtualKey);
std::optional<int> VirtualKeyOfQtKey(int qtKey);

}  // namespace tavrin::platform
