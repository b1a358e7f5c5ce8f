// The input-method modes, by the texts the settings store and the lists show.
#pragma once

#include <optional>
#include <string_view>

namespace tavrin::ime {

enum class ImeMode { TelexHan, TelexNom, VniHan, VniNom, CangJieHan, CangJieNom, PinYinHan };

// "Telex->Han", "Telex->Nom", "VNI->Han", "VNI->Nom", "S-CangJie Han", "S-CangJie Nom",
// "PinYin Han".
std::u16string_view ImeModeName(ImeMode mode);
std::optional<ImeMode> ParseImeMode(std::u16string_view name);

// The table file the mode loads from the program directory; empty for the two VNI modes, which
// have no table.
std::string_view TableFileOf(ImeMode mode);

}  // namespace tavrin::ime
