#include "lookup/page_address.h"

#include <gtest/gtest.h>

namespace tavrin::lookup {
namespace {

TEST(CharacterPage, ChoosesTheDictionaryOfTheMode) {
  const ModeMarks han{.han = true}, nom{.nom = true}, both{.han = true, .nom = true}, none;
  EXPECT_EQ(CharacterPage(u"4F60", han), "its:hvtdu.chm::/html\\hv20320.htm");
  EXPECT_EQ(CharacterPage(u"4F60", nom), "its:nomtdu.chm::/n20320.htm");
  EXPECT_EQ(CharacterPage(u"4F60", both), "its:nomtdu.chm::/n20320.htm");
  EXPECT_EQ(CharacterPage(u"4F60", none), std::nullopt);
  EXPECT_EQ(CharacterPage(u"9F8D", han), "its:hvtdu.chm::/html\\hv40845.htm");  // never negative
  EXPECT_EQ(CharacterPage(u"2A6D6", nom), "its:nomtdu.chm::/n173782.htm");
  EXPECT_EQ(CharacterPage(u"8d8a", han), "its:hvtdu.chm::/html\\hv36234.htm");
  EXPECT_EQ(CharacterPage(u"", han), std::nullopt);
  EXPECT_EQ(CharacterPage(u"4G60", han), std::nullopt);
}

TEST(MarksOf, FollowsTheDictionaryOfEachMode) {
  EXPECT_TRUE(MarksOf(ime::ImeMode::PinYinHan).han);
  EXPECT_TRUE(MarksOf(ime::ImeMode::CangJieHan).han);
  EXPECT_TRUE(MarksOf(ime::ImeMode::CangJieNom).nom);
  EXPECT_FALSE(MarksOf(ime::ImeMode::TelexNom).han);
  const ModeMarks vni = MarksOf(ime::ImeMode::VniHan);
  EXPECT_FALSE(vni.han || vni.nom);
}

}  // namespace
}  // namespace tavrin::lookup
