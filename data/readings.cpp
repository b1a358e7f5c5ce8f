#include "data/readings.h"

#include <algorithm>

#include "ime/search_key.h"
#include "ime/table_format.h"
#include "text/u16.h"
#include "viet/compose.h"
#include "viet/typing.h"

namespace tavrin::data {
namespace {

bool IsAsciiLetters(std::u16string_view keys) {
  return !keys.empty() && std::all_of(keys.begin(), keys.end(),
                                      [](char16_t ch) { return (ch >= u'a' && ch <= u'z'); });
}

}  // namespace

VietReadings::VietReadings() { viet::BuildLetterTables(letters_, viet::kSetVietWareX); }

std::u16string VietReadings::LowerCase(std::u16string_view word) const {
  const int half = viet::kLetterEntries / 2;
  std::u16string lower;
  for (char16_t ch : word) {
    char16_t small = ch >= u'A' && ch <= u'Z' ? ch + 32 : ch;
    for (int slot = half; slot < letters_.LetterCount; ++slot) {
      if (letters_.UnicodeLetterList[slot].size() == 1 &&
          letters_.UnicodeLetterList[slot][0] == ch) {
        small = letters_.UnicodeLetterList[slot - half][0];
        break;
      }
    }
    lower.push_back(small);
  }
  return lower;
}

std::u16string VietReadings::TypedKeys(std::u16string_view word) const {
  return viet::TypedKeys(word, letters_);
}

std::u16string VietReadings::Word(std::u16string_view keys) const {
  return viet::KeysToUnicode(viet::PlaceToneKey(keys, false), letters_);
}

std::u16string VietReadings::TableReading(std::u16string_view word) const {
  const std::u16string key = ime::CandidateSearchKey(TypedKeys(word));
  return IsAsciiLetters(key) && ime::IsStorableReading(key) ? key : std::u16string();
}

std::u16string VietReadings::DictKey(std::u16string_view word) const {
  const std::u16string key = ime::VietDictKey(TypedKeys(word));
  return IsAsciiLetters(key) ? key : std::u16string();
}

std::u16string VietReadings::ToVietWareX(std::u16string_view word) const {
  return viet::SetTextOf(word, letters_);
}

std::vector<std::u16string> SplitReadings(std::string_view utf8Values,
                                          const VietReadings& readings) {
  std::vector<std::u16string> words;
  const std::u16string all = text::FromUtf8(utf8Values);
  std::size_t at = 0;
  while (at < all.size()) {
    const std::size_t space = std::min(all.find(u' ', at), all.size());
    if (space > at) {
      const std::u16string word = readings.LowerCase(all.substr(at, space - at));
      if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
    }
    at = space + 1;
  }
  return words;
}

std::u16string PinYinKeys(std::string_view utf8Syllable) {
  // Each marked vowel: its letter and its tone.
  struct Marked {
    char16_t ch;
    char16_t letter;
    char16_t tone;
  };
  static constexpr Marked kMarked[] = {
      {u'ā', u'a', u'1'}, {u'á', u'a', u'2'}, {u'ǎ', u'a', u'3'}, {u'à', u'a', u'4'},
      {u'ē', u'e', u'1'}, {u'é', u'e', u'2'}, {u'ě', u'e', u'3'}, {u'è', u'e', u'4'},
      {u'ī', u'i', u'1'}, {u'í', u'i', u'2'}, {u'ǐ', u'i', u'3'}, {u'ì', u'i', u'4'},
      {u'ō', u'o', u'1'}, {u'ó', u'o', u'2'}, {u'ǒ', u'o', u'3'}, {u'ò', u'o', u'4'},
      {u'ū', u'u', u'1'}, {u'ú', u'u', u'2'}, {u'ǔ', u'u', u'3'}, {u'ù', u'u', u'4'},
      {u'ǖ', u'v', u'1'}, {u'ǘ', u'v', u'2'}, {u'ǚ', u'v', u'3'}, {u'ǜ', u'v', u'4'},
      {u'ü', u'v', 0},    {u'ê', u'e', 0},    {u'ḿ', u'm', u'2'}, {u'ń', u'n', u'2'},
      {u'ň', u'n', u'3'}, {u'ǹ', u'n', u'4'},
  };
  std::u16string keys;
  char16_t tone = 0;
  for (char16_t ch : text::FromUtf8(utf8Syllable)) {
    if (ch >= u'a' && ch <= u'z') {
      keys.push_back(ch);
      continue;
    }
    const auto marked = std::find_if(std::begin(kMarked), std::end(kMarked),
                                     [ch](const Marked& m) { return m.ch == ch; });
    if (marked == std::end(kMarked) || (marked->tone != 0 && tone != 0)) return {};
    keys.push_back(marked->letter);
    if (marked->tone != 0) tone = marked->tone;
  }
  if (keys.empty()) return {};
  keys.push_back(tone != 0 ? tone : u'5');
  return keys;
}

std::u16string SimplifiedCangJie(std::string_view cangjie) {
  if (cangjie.empty() ||
      !std::all_of(cangjie.begin(), cangjie.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
    return {};
  }
  std::u16string code(1, static_cast<char16_t>(cangjie.front() + 32));
  if (cangjie.size() > 1) code.push_back(static_cast<char16_t>(cangjie.back() + 32));
  return code;
}

}  // namespace tavrin::data
