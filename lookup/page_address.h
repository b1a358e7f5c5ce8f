// The addresses of the dictionary pages, and which page a character is shown on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ime/ime_mode.h"

namespace tavrin::lookup {

// The check marks of the main window's input-method menu items that the lookups read. A Hán
// mode is in force when "TelexH", "PinYin" or "CangJieH" is checked, a Nôm mode when "TelexN"
// or "CangJie" is; with neither, the lookups show nothing.
struct ModeMarks {
  bool han = false;
  bool nom = false;
};

// The marks the switch of a mode leaves; none for the two modes without a table.
ModeMarks MarksOf(ime::ImeMode mode);

// "its:hvtdu.chm::/html\hv" + n + ".htm" and "its:nomtdu.chm::/n" + n + ".htm", n in decimal.
std::string HanPage(char32_t codePoint);
std::string NomPage(char32_t codePoint);

// The page ShowCharacterPage shows for a hexadecimal code: the Hán page in a Hán mode, the Nôm
// page in a Nôm mode (the Nôm page when both are marked). Nothing with no mode marked or for a
// code that is no hexadecimal number.
std::optional<std::string> CharacterPage(std::u16string_view hexCode, ModeMarks marks);

}  // namespace tavrin::lookup
