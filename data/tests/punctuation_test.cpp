#include "data/punctuation.h"

#include <gtest/gtest.h>

namespace tavrin::data {
namespace {

TEST(Punctuation, Big5KeysComeFromTheConverter) {
  const struct {
    char32_t codePoint;
    std::u16string key;
  } cases[] = {
      {U'\uFF0C', u"a141"}, {U'\u3002', u"a143"}, {U'\uFF0D', u"a1d0"},  // the paragraph mark
      {U'\u4E00', u"a440"}, {U'\u00E9', u""},     {U'\U00020000', u""},  // none in Big5
  };
  for (const auto& c : cases) EXPECT_EQ(Big5KeyByConverter(c.codePoint), c.key);
}

TEST(Punctuation, EveryMarkHasABig5KeyAndAReading) {
  for (const ReadPunctuation& mark : Punctuation()) {
    EXPECT_EQ(Big5KeyByConverter(mark.codePoint).size(), 4u) << std::hex << static_cast<unsigned>(mark.codePoint);
    EXPECT_FALSE(mark.reading.empty());
  }
}

}  // namespace
}  // namespace tavrin::data
