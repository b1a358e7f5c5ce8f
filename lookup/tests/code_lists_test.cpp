#include "lookup/code_lists.h"

#include <gtest/gtest.h>

#include "ime/candidate_pages.h"

namespace tavrin::lookup {
namespace {

// 一 (a440), 乙 (a441), 中 (a4a4), and a character beyond 100000 that ends in 31072.
constexpr std::u16string_view kLine1 = u"/a44019968/a44119969/a4a420013/a5d727879/";
constexpr std::u16string_view kLine2 = u"2032020322/1996820014/";
constexpr std::u16string_view kLine3 = u"/20320/131072/";

TEST(Big5CodeOf, ReadsTheCodeAfterAWholeKey) {
  EXPECT_EQ(Big5CodeOf(kLine1, u"a440"), 19968u);  // the first entry, after the leading "/"
  EXPECT_EQ(Big5CodeOf(kLine1, u"a4a4"), 20013u);
  EXPECT_EQ(Big5CodeOf(kLine1, u"a442"), std::nullopt);
  EXPECT_EQ(Big5CodeOf(kLine1, u"a4"), std::nullopt);    // half a key is no key
  EXPECT_EQ(Big5CodeOf(kLine1, u"9968"), std::nullopt);  // digits of a code are no key
  EXPECT_EQ(Big5CodeOf(kLine1, u""), std::nullopt);
  EXPECT_EQ(Big5CodeOf(u"", u"a440"), std::nullopt);
}

TEST(CodeLists, FindCodePointsOnlyAsWholeNumbers) {
  EXPECT_TRUE(InBig5List(kLine1, 19968));
  EXPECT_TRUE(InBig5List(kLine1, 27879));
  EXPECT_FALSE(InBig5List(kLine1, 7879));  // ệ is not the tail of 27879
  EXPECT_FALSE(InBig5List(kLine1, 968));

  EXPECT_TRUE(InNomList(kLine3, 131072));
  EXPECT_TRUE(InNomList(kLine3, 20320));
  EXPECT_FALSE(InNomList(kLine3, 31072));
  EXPECT_FALSE(InNomList(u"20320/", 320));
  EXPECT_TRUE(InNomList(u"20320/", 20320));   // a list without the leading "/"
  EXPECT_FALSE(InNomList(u"/20320", 20320));  // an entry ends with "/"
}

// The partners as the selection's lookup finds them: from the index built with the list.
TEST(PartnerIndex, ReadsThePartnerOfTheListedSecondCharacter) {
  const ime::PartnerIndex partners(kLine2);
  EXPECT_EQ(partners.PartnerOf(20322), 20320u);
  EXPECT_EQ(partners.PartnerOf(20014), 19968u);
  EXPECT_EQ(ime::PartnerIndex(u"/3623437470/").PartnerOf(37470), 36234u);
  EXPECT_EQ(partners.PartnerOf(20320), std::nullopt);  // only B of a pair is listed
  EXPECT_EQ(partners.PartnerOf(322), std::nullopt);
  EXPECT_EQ(partners.PartnerOf(14), std::nullopt);
}

}  // namespace
}  // namespace tavrin::lookup
