#include "ime/search_key.h"

#include <gtest/gtest.h>

namespace tavrin::ime {
namespace {

struct KeyCase {
  std::u16string keys, candidateKey, dictKey;
};

class SearchKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SearchKeyTest, ComputesBothKeys) {
  EXPECT_EQ(CandidateSearchKey(GetParam().keys), GetParam().candidateKey);
  EXPECT_EQ(VietDictKey(GetParam().keys), GetParam().dictKey);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchKeyTest,
    ::testing::Values(KeyCase{u"vieejt", u"vieetj", u"vieetj"},
                      KeyCase{u"Truwowngf", u"trwowngf", u"truwowngf"},
                      // only the candidate search trims: the dictionary key keeps positions
                      KeyCase{u" Truwowngf ", u"trwowngf", u" tuwowng fr"},
                      KeyCase{u"twowngf", u"twowngf", u"tuwowngf"},
                      KeyCase{u"awns", u"awns", u"awns"}, KeyCase{u"ows", u"ows", u"ows"},
                      KeyCase{u"zhong1", u"zhong1", u"zhong1"}, KeyCase{u"er2", u"e2r", u"e2r"},
                      KeyCase{u"", u"", u""}));

}  // namespace
}  // namespace tavrin::ime
