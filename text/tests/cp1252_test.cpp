#include "text/cp1252.h"

#include <gtest/gtest.h>

namespace tavrin::text {
namespace {

// The trap of this code page: 0x80..0x9F are not Latin-1, and five of them are undefined.
TEST(Cp1252, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(EncodeCp1252(DecodeCp1252(all)), all);
}

TEST(Cp1252, HighControlsAreTheWindowsCharacters) {
  EXPECT_EQ(Cp1252Char(0x80), u'\u20AC');
  EXPECT_EQ(Cp1252Char(0x9F), u'\u0178');
  EXPECT_EQ(Cp1252Char(0xE0), u'\u00E0');
  EXPECT_EQ(Cp1252Byte(u'\u0153'), 0x9C);
  EXPECT_EQ(Cp1252Byte(u'\u1EC7'), '?');  // no byte for ệ
}

}  // namespace
}  // namespace tavrin::text
