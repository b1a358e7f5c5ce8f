#include "viet/charset_switch.h"

#include <gtest/gtest.h>

#include "viet/letter_tables.h"

namespace tavrin::viet {
namespace {

TEST(CharsetSwitch, Tcvn3SetsItsFontsAndCaption) {
  const CharsetSwitch& tcvn3 = CharsetSwitchOf(VietCode::Tcvn3);
  EXPECT_EQ(tcvn3.displayFont, u".VnTime");
  EXPECT_EQ(tcvn3.defaultVietFont, u".VnTime");
  EXPECT_EQ(tcvn3.letterSetCode, kSetTcvn3);
  EXPECT_EQ(CharsetStatusText(tcvn3, u"Telex chữ Hán"), u"Trạng thái: Telex chữ Hán/TCNN");
}

TEST(CharsetSwitch, UnicodeComposesThroughVietWareX) {
  const CharsetSwitch& unicode = CharsetSwitchOf(VietCode::Unicode);
  EXPECT_EQ(unicode.letterSetCode, kSetVietWareX);
  EXPECT_EQ(unicode.defaultVietFont, u"Arial");
  EXPECT_EQ(unicode.candidateFont, u"VNtimes new roman");
  EXPECT_TRUE(CharsetSwitchOf(VietCode::VniWin).candidateFont.empty());
}

}  // namespace
}  // namespace tavrin::viet
