#include "lookup/character_reference.h"

#include <gtest/gtest.h>

namespace tavrin::lookup {
namespace {

TEST(CharacterReference, FirstHanNomCharacterOfTheSelection) {
  const struct {
    const char* rtf;
    std::optional<std::u16string> reference;
  } cases[] = {
      {"{\\rtf1\\uc1 \\u20320?}", u"&#20320;"},
      {"{\\rtf1\\uc1 \\u7879?\\u20320?\\u22909?}", u"&#20320;"},  // letters passed over
      {"{\\rtf1\\uc1 \\u-24691?}", u"&#40845;"},                  // written signed
      {"{\\rtf1\\uc1 \\u-10176?\\u-9216?}", u"&#131072;"},        // a pair is one character
      {"{\\rtf1\\uc1 vi\\u7879?t}", u"&#7879;"},                  // none that high: the last
      {"{\\rtf1\\uc1 \\u19900?\\u7879?}", u"&#7879;"},
      {"{\\rtf1\\ansi abc}", std::nullopt},  // no character to refer to
      {"", std::nullopt},                    // nothing selected
  };
  for (const auto& c : cases) EXPECT_EQ(CharacterReference(c.rtf), c.reference) << c.rtf;
}

}  // namespace
}  // namespace tavrin::lookup
