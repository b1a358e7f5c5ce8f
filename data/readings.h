// Readings of the characters in the forms the shipped files store: Telex search keys,
// Vietnamese dictionary keys, 8-bit VietWare-X text, PinYin with tone digits and simplified
// CangJie codes. The Vietnamese forms are computed by typing the reading through the engine's
// own functions (TypedKeys, then the search-key normalisation), never by rules of their own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "viet/letter_tables.h"

namespace tavrin::data {

class VietReadings {
 public:
  VietReadings();  // builds the letter tables with VietWare-X as the 8-bit set

  // A Vietnamese word in lower case: capitals of the letter table and ASCII capitals.
  std::u16string LowerCase(std::u16string_view word) const;

  // The Telex keys typed for a word ("việt" -> "vieejt" order aside: "vieetj").
  std::u16string TypedKeys(std::u16string_view word) const;

  // The word that Telex keys type, the tone key placed as the candidate window places it
  // ("vieejt" -> "việt"). Keys that compose no letter come back as they are.
  std::u16string Word(std::u16string_view keys) const;

  // The key under which the candidate window searches the word ("trường" -> "trwowngf"), or
  // empty when the keys are not plain ASCII letters or do not fit an index item (12 characters).
  std::u16string TableReading(std::u16string_view word) const;

  // The key of the word's page in the Vietnamese dictionary ("trường" -> "truwowngf"), or empty
  // when the keys are not plain ASCII letters.
  std::u16string DictKey(std::u16string_view word) const;

  // The word in VietWare-X, one character per byte (see text/cp1252.h); characters outside the
  // letter table stay as they are.
  std::u16string ToVietWareX(std::u16string_view word) const;

  const viet::LetterTables& letters() const { return letters_; }

 private:
  viet::LetterTables letters_;
};

// The words of kVietnamese in Unicode, in lower case, each once, in their order ("nhất nhứt").
std::vector<std::u16string> SplitReadings(std::string_view utf8Values,
                                          const VietReadings& readings);

// A PinYin syllable with a tone mark as typed in the PinYin mode: tone digit 1 to 4 behind the
// syllable, 5 for the neutral tone, ü as v ("zhōng" -> "zhong1", "lǘ" -> "lv2", "le" -> "le5").
// Empty for a syllable with letters PinYin does not use.
std::u16string PinYinKeys(std::string_view utf8Syllable);

// The simplified CangJie code of a kCangjie value: its first and last letter in lower case; a
// one-letter code stays one letter ("MWLV" -> "mv", "L" -> "l"). Empty for anything else.
std::u16string SimplifiedCangJie(std::string_view cangjie);

}  // namespace tavrin::data
