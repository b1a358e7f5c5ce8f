// The keys under which typed readings are searched. Tables and dictionary indexes store their
// readings in these same forms, so both sides compute them here.
#pragma once

#include <string>
#include <string_view>

namespace tavrin::ime {

// The candidate search: the keys typed, trimmed, in lower case, every "uw" written "w", tone
// keys brought to the end by LookupToneKeysToEnd ("Truwowngf" -> "trwowngf").
std::u16string CandidateSearchKey(std::u16string_view keys);

// The Vietnamese dictionary ("tdviet.idx"): lower case; ư, ơ, ă as "uw", "ow", "aw" (so a "w"
// alone becomes "uw"); tone keys as for the candidate search. Keys are not trimmed.
std::u16string VietDictKey(std::u16string_view keys);

}  // namespace tavrin::ime
