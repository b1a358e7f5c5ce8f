#include "ime/mode_switch.h"

#include <gtest/gtest.h>

namespace tavrin::ime {
namespace {

TEST(ModeSwitch, StatusTextsKeepTheirTwoPrefixes) {
  EXPECT_EQ(ModeStatusText(*ModeSwitchOf(ImeMode::TelexHan), u"TCNN"),
            u"Trạng thái : Telex chữ Hán/TCNN");
  EXPECT_EQ(ModeStatusText(*ModeSwitchOf(ImeMode::CangJieNom), u"Mã VNI"),
            u"Trạng thái: Thương Hiệt giản chữ Nôm/Mã VNI");
  EXPECT_EQ(ModeStatusText(*ModeSwitchOf(ImeMode::PinYinHan), u"TCNN"),
            u"Trạng thái : PinYin Hán (phải đánh đủ dấu thanh: 1,2,3,4,5)");
}

TEST(ModeSwitch, OnlyTheTelexSwitchesSetTheButtonsBeforeLoading) {
  EXPECT_TRUE(ModeSwitchOf(ImeMode::TelexNom)->buttonsBeforeLoad);
  EXPECT_FALSE(ModeSwitchOf(ImeMode::CangJieHan)->buttonsBeforeLoad);
  EXPECT_EQ(ModeSwitchOf(ImeMode::PinYinHan)->letterSetCode, std::nullopt);
  EXPECT_EQ(ModeSwitchOf(ImeMode::VniHan), nullptr);
  EXPECT_EQ(CandidateTitle(u"Telex chữ Nôm"), u"  TVX Thâu nhập pháp : Telex chữ Nôm");
}

}  // namespace
}  // namespace tavrin::ime
