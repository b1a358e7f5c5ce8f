// The way back from letters to keys: how a user types a Vietnamese word in Telex.
#pragma once

#include <string>
#include <string_view>

#include "viet/letter_tables.h"

namespace tavrin::viet {

// The keys typed for a word in Unicode: each letter of the table by its key sequence, the tone
// key last ("việt" -> "vieetj"), the first key sequence of the table for letters that have two
// (ư -> "uw"). Characters outside the table are typed as they are. Needs built letter tables.
std::u16string TypedKeys(std::u16string_view word, const LetterTables& letters);

// A Unicode text in the working 8-bit set of letters: each letter of the table by its letters in
// that set, everything else as it is. The interface texts shown in the TCVN3 display font
// ("Tcvnssfont") go through this with TCVN3 tables.
std::u16string SetTextOf(std::u16string_view text, const LetterTables& letters);

}  // namespace tavrin::viet
