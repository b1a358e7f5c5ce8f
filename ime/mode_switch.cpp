#include "ime/mode_switch.h"

#include <array>

namespace tavrin::ime {
namespace {

using enum ButtonState;

constexpr std::array<ModeSwitch, 5> kSwitches = {{
    {ImeMode::TelexHan, "TelexH", u"Telex chữ Hán", u"Telex Han", 4, Pressed, Raised, Raised, true,
     u"Trạng thái : ", true},
    {ImeMode::TelexNom, "TelexN", u"Telex chữ Nôm", u"Telex Nom", 1, Raised, Pressed, Raised, true,
     u"Trạng thái : ", true},
    {ImeMode::CangJieHan, "CangJieH", u"Thương Hiệt giản chữ Hán", u"CangJie Han", 0, Pressed,
     Raised, Unchanged, false, u"Trạng thái: ", true},
    {ImeMode::CangJieNom, "CangJie", u"Thương Hiệt giản chữ Nôm", u"CangJie Nom", 0, Raised,
     Pressed, Unchanged, false, u"Trạng thái: ", true},
    {ImeMode::PinYinHan, "PinYin", u"PinYin Hán (phải đánh đủ dấu thanh: 1,2,3,4,5)", u"PinYin",
     std::nullopt, Pressed, Raised, Unchanged, false, u"Trạng thái : ", false},
}};

}  // namespace

const ModeSwitch* ModeSwitchOf(ImeMode mode) {
  for (const ModeSwitch& modeSwitch : kSwitches) {
    if (modeSwitch.mode == mode) return &modeSwitch;
  }
  return nullptr;
}

std::u16string ModeStatusText(const ModeSwitch& modeSwitch, std::u16string_view vietCodeCaption) {
  std::u16string status(modeSwitch.statusPrefix);
  status += modeSwitch.caption;
  if (modeSwitch.statusWithVietCode) status.append(u"/").append(vietCodeCaption);
  return status;
}

std::u16string CandidateTitle(std::u16string_view modeCaption) {
  return std::u16string(u"  TVX Thâu nhập pháp : ") + std::u16string(modeCaption);
}

}  // namespace tavrin::ime
