// The Vietnamese character sets, by the texts the settings store and the lists show.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tavrin::viet {

enum class VietCode { Unicode, VietWareX, VniWin, Tcvn3 };

std::u16string_view VietCodeName(VietCode code);  // "Unicode", "VietWare-X", "VNI-WIN", "TCVN3"
std::optional<VietCode> ParseVietCode(std::u16string_view name);

// The set code the character-set switch builds the letter tables with. Unicode text is composed
// through the VietWare-X working set (for the 8-bit boxes) and delivered from the Unicode list.
std::int16_t LetterSetCode(VietCode code);

}  // namespace tavrin::viet
