#include "viet/charset_switch.h"

#include <array>

#include "viet/letter_tables.h"

namespace tavrin::viet {
namespace {

constexpr std::array<CharsetSwitch, 4> kSwitches = {{
    {VietCode::Unicode, "Unicode", u"&Unicode", kSetVietWareX, u"VNtimes new roman", u"Arial",
     u"VNtimes new roman", u"Mã Việt Unicode", u"Trậng thái: "},
    {VietCode::VietWareX, "VW2", u"&VietWare_X Code", kSetVietWareX, u"VNtimes new roman",
     u"VNtimes new roman", u"", u"Mã VietWare-X", u"Trạng thái: "},
    {VietCode::VniWin, "VNI2", u"&VNI_Win Code", kSetVniWin, u"VNI-Times", u"VNI-Times", u"",
     u"Mã VNI", u"Trạng thái: "},
    {VietCode::Tcvn3, "TCVN", u"&TCVN3 Code", kSetTcvn3, u".VnTime", u".VnTime", u"", u"TCNN",
     u"Trạng thái: "},
}};

}  // namespace

const CharsetSwitch& CharsetSwitchOf(VietCode code) {
  for (const CharsetSwitch& charsetSwitch : kSwitches) {
    if (charsetSwitch.code == code) return charsetSwitch;
  }
  return kSwitches[0];
}

std::u16string CharsetStatusText(const CharsetSwitch& charsetSwitch,
                                 std::u16string_view modeCaption) {
  std::u16string status(charsetSwitch.statusPrefix);
  status.append(modeCaption).append(u"/").append(charsetSwitch.caption);
  return status;
}

}  // namespace tavrin::viet
