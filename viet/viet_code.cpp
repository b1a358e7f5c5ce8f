#include "viet/viet_code.h"

#include <array>
#include <utility>

#include "viet/letter_tables.h"

namespace tavrin::viet {
namespace {

constexpr std::array<std::pair<VietCode, std::u16string_view>, 4> kNames = {{
    {VietCode::Unicode, u"Unicode"},
    {VietCode::VietWareX, u"VietWare-X"},
    {VietCode::VniWin, u"VNI-WIN"},
    {VietCode::Tcvn3, u"TCVN3"},
}};

}  // namespace

std::u16string_view VietCodeName(VietCode code) {
  for (const auto& [value, name] : kNames) {
    if (value == code) return name;
  }
  return {};
}

std::optional<VietCode> ParseVietCode(std::u16string_view name) {
  for (const auto& [value, text] : kNames) {
    if (text == name) return value;
  }
  return std::nullopt;
}

std::int16_t LetterSetCode(VietCode code) {
  switch (code) {
    case VietCode::Tcvn3:
      return kSetTcvn3;
    case VietCode::VniWin:
      return kSetVniWin;
    default:
      return kSetVietWareX;
  }
}

}  // namespace tavrin::viet
