#include "ime/ime_mode.h"

#include <gtest/gtest.h>

namespace tavrin::ime {
namespace {

TEST(ImeMode, NamesRoundTripAndNameTheirTables) {
  for (ImeMode mode : {ImeMode::TelexHan, ImeMode::TelexNom, ImeMode::VniHan, ImeMode::VniNom,
                       ImeMode::CangJieHan, ImeMode::CangJieNom, ImeMode::PinYinHan}) {
    EXPECT_EQ(ParseImeMode(ImeModeName(mode)), mode);
  }
  EXPECT_EQ(ParseImeMode(u"Telex->Han"), ImeMode::TelexHan);
  EXPECT_EQ(ParseImeMode(u"telex->han"), std::nullopt);
  EXPECT_EQ(TableFileOf(ImeMode::CangJieNom), "NCangJie.idx");
  EXPECT_EQ(TableFileOf(ImeMode::VniHan), "");
}

}  // namespace
}  // namespace tavrin::ime
