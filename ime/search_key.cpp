#include "ime/search_key.h"

#include "text/u16.h"
#include "viet/compose.h"

namespace tavrin::ime {

std::u16string CandidateSearchKey(std::u16string_view keys) {
  return viet::LookupToneKeysToEnd(
      text::ReplaceAll(text::LowerCase(text::Trim(keys)), u"uw", u"w"));
}

std::u16string VietDictKey(std::u16string_view keys) {
  std::u16string key = text::ReplaceAll(text::LowerCase(keys), u"uw", u"w");
  key = text::ReplaceAll(key, u"w", u"uw");
  key = text::ReplaceAll(key, u"auw", u"aw");
  key = text::ReplaceAll(key, u"ouw", u"ow");
  return viet::LookupToneKeysToEnd(key);
}

}  // namespace tavrin::ime
