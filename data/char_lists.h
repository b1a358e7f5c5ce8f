// The character lists of the shipped data, taken from Unihan: which characters have a Hán page
// (the Big5 list) or a Nôm page, which characters each input-method table offers, the order of
// candidates, the variant partners and the syllables of the Vietnamese dictionary.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/m17n_map.h"
#include "data/readings.h"
#include "data/unihan.h"
#include "ime/table_format.h"

namespace tavrin::data {

// The Unihan fields the lists below read.
const std::vector<std::string>& ListFields();

// Characters with a Big5 code (kBigFive): the characters with a Hán page, in Big5 order.
std::vector<char32_t> Big5Characters(const Unihan& unihan);
// The Big5 key of a character: its Big5 code in 4 lower-case hex digits ("a440"); empty when
// it has none.
std::u16string Big5Key(const Unihan& unihan, char32_t codePoint);

// Characters with an IRG V-source and a Vietnamese reading: the characters with a Nôm page, in
// code-point order.
std::vector<char32_t> NomCharacters(const Unihan& unihan);

// Characters of the Basic Multilingual Plane with a Vietnamese reading, in code-point order.
std::vector<char32_t> TelexHanCharacters(const Unihan& unihan);

// The order of candidates of one reading, most frequent first: kFrequency (1 to 5), then
// kGradeLevel (1 to 6), then the sum of the kHanyuPinlu counts (larger first), then being in
// kUnihanCore2020, then the code point. A character without a field comes after those with it.
class CandidateOrder {
 public:
  explicit CandidateOrder(const Unihan& unihan) : unihan_(unihan) {}
  bool operator()(char32_t a, char32_t b) const;

 private:
  struct Rank {
    int frequency, grade;
    long long pinlu;
    int core;
    char32_t codePoint;
    auto operator<=>(const Rank&) const = default;
  };
  Rank RankOf(char32_t codePoint) const;
  const Unihan& unihan_;
};

// Sorts the characters of each reading in candidate order, each character once, and keeps the
// first `limit` (the candidate arrays hold 101).
void OrderCandidates(std::map<std::u16string, std::vector<char32_t>>& byReading,
                     const CandidateOrder& order, std::size_t limit = ime::kMaxCandidates);

// The partner of a character without a Hán page: its first traditional variant, else its first
// semantic variant, that has one. Nothing when there is none or the character has a page.
std::optional<char32_t> PageVariant(const Unihan& unihan, char32_t codePoint,
                                    const std::set<char32_t>& hanPages);

// The words of a hunspell dictionary (the count on its first line and any /flags left out).
std::vector<std::u16string> ReadHunspellWords(const std::filesystem::path& dicFile);

// The syllables with a page in the Vietnamese dictionary: the hunspell words, the readings of
// the two maps and the Vietnamese readings of the Hán characters of the BMP and of the Nôm
// characters, in lower case, by their dictionary key (one syllable per key: the first met,
// hunspell words first).
std::map<std::u16string, std::u16string> VietDictSyllables(
    const Unihan& unihan, const std::vector<std::u16string>& hunspellWords,
    const VietReadings& readings, const TelexMaps& maps);

}  // namespace tavrin::data
