// What each character-set switch sets: letter tables, fonts, captions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "viet/viet_code.h"

namespace tavrin::viet {

struct CharsetSwitch {
  VietCode code;
  std::string_view menuItem;            // "Unicode", "VW2", "VNI2", "TCVN"
  std::u16string_view menuCaption;      // "&Unicode", ...
  std::int16_t letterSetCode;           // for BuildLetterTables
  std::u16string_view displayFont;      // font of the main editing box
  std::u16string_view defaultVietFont;  // VNFontName after the switch (VNFontSize 12)
  // Font of the candidate window's composition box; empty: VNFontName.
  std::u16string_view candidateFont;
  std::u16string_view caption;  // VietCodeCaption
  std::u16string_view statusPrefix;
};

inline constexpr int kDefaultVietFontSize = 12;

const CharsetSwitch& CharsetSwitchOf(VietCode code);

std::u16string CharsetStatusText(const CharsetSwitch& charsetSwitch,
                                 std::u16string_view modeCaption);

}  // namespace tavrin::viet
