#include "data/shipped_data.h"

#include <stdexcept>

#include "ime/search_key.h"
#include "text/cp1252.h"
#include "text/u16.h"

namespace tavrin::data {
namespace {

using Readings = std::map<std::u16string, std::vector<char32_t>>;

std::u16string Decimal(char32_t codePoint) {
  const std::string digits = std::to_string(codePoint);
  return std::u16string(digits.begin(), digits.end());
}

ShippedFile Table(std::string name, const Readings& byReading, ime::EntryLayout layout) {
  ime::TableBytes table = ime::FormatImeTable(TableEntries(byReading), layout);
  if (!table.error.empty()) throw std::runtime_error(name + ": " + table.error);
  return {std::move(name), std::move(table.bytes)};
}

ShippedFile Line(std::string name, const std::u16string& line) {
  return {std::move(name), text::EncodeCp1252(line + u"\r\n")};
}

// "/", then key + decimal code point + "/" for each character with a Hán page.
std::u16string Big5List(const Unihan& unihan, const std::vector<char32_t>& big5) {
  std::u16string line = u"/";
  for (char32_t cp : big5) {
    if (cp < 10000 || cp > 99999) continue;  // the lookups read five digits
    line += Big5Key(unihan, cp) + Decimal(cp) + u"/";
  }
  return line;
}

// Partner A then character B, five digits each, then "/": B has no Hán page, A is its variant
// that has one. B runs over the characters the tables of the 4-digit layout offer.
std::u16string VariantPairs(const Unihan& unihan, const std::set<char32_t>& hanPages,
                            const std::vector<const Readings*>& fourDigitTables) {
  std::set<char32_t> offered;
  for (const Readings* table : fourDigitTables) {
    for (const auto& [reading, characters] : *table)
      offered.insert(characters.begin(), characters.end());
  }
  std::u16string line;
  for (char32_t b : offered) {
    const auto a = PageVariant(unihan, b, hanPages);
    if (a && b >= 10000 && b <= 99999) line += Decimal(*a) + Decimal(b) + u"/";
  }
  return line;
}

// Starts with "/" so that a lookup may also search "/" + code point + "/".
std::u16string NomList(const std::vector<char32_t>& nom) {
  std::u16string line = u"/";
  for (char32_t cp : nom) line += Decimal(cp) + u"/";
  return line;
}

// key ":" first reading, further readings each after a backslash, "/".
std::u16string PhienEntry(const std::u16string& key, std::string_view values,
                          const VietReadings& readings) {
  const std::vector<std::u16string> words = SplitReadings(values, readings);
  if (words.empty()) return {};
  std::u16string entry = key + u":";
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) entry += u"\\";
    entry += readings.ToVietWareX(words[i]);
  }
  return entry + u"/";
}

Readings VietnameseTable(const Unihan& unihan, const VietReadings& readings,
                         const std::vector<char32_t>& characters) {
  Readings byReading;
  for (char32_t cp : characters) {
    for (const std::u16string& word : SplitReadings(unihan.Field(cp, "kVietnamese"), readings)) {
      const std::u16string reading = readings.TableReading(word);
      if (!reading.empty()) byReading[reading].push_back(cp);
    }
  }
  OrderCandidates(byReading, CandidateOrder(unihan));
  return byReading;
}

}  // namespace

std::vector<ime::TableEntry> TableEntries(const Readings& byReading) {
  std::vector<ime::TableEntry> entries;
  for (const auto& [reading, characters] : byReading) entries.push_back({reading, characters});
  return entries;
}

Readings TelexHanReadings(const Unihan& unihan, const VietReadings& readings) {
  return VietnameseTable(unihan, readings, TelexHanCharacters(unihan));
}

Readings TelexNomReadings(const Unihan& unihan, const VietReadings& readings) {
  return VietnameseTable(unihan, readings, NomCharacters(unihan));
}

Readings CangJieReadings(const Unihan& unihan, const std::vector<char32_t>& characters) {
  Readings byReading;
  for (char32_t cp : characters) {
    const std::u16string code = SimplifiedCangJie(unihan.Field(cp, "kCangjie"));
    if (code.empty()) continue;
    // Stored as the candidate window searches what is typed ("uw" is searched as "w").
    byReading[ime::CandidateSearchKey(code)].push_back(cp);
  }
  OrderCandidates(byReading, CandidateOrder(unihan));
  return byReading;
}

Readings PinYinReadings(const Unihan& unihan) {
  Readings byReading;
  for (char32_t cp : unihan.CodePointsWith("kMandarin")) {
    if (cp > 0xFFFF) continue;
    for (std::string_view syllable : unihan.Values(cp, "kMandarin")) {
      const std::u16string reading = ime::CandidateSearchKey(PinYinKeys(syllable));
      if (ime::IsStorableReading(reading)) byReading[reading].push_back(cp);
    }
  }
  OrderCandidates(byReading, CandidateOrder(unihan));
  return byReading;
}

std::vector<ShippedFile> BuildShippedData(const Unihan& unihan,
                                          const std::vector<std::u16string>& hunspellWords) {
  const VietReadings readings;
  const std::vector<char32_t> big5 = Big5Characters(unihan);
  const std::vector<char32_t> nom = NomCharacters(unihan);
  const std::set<char32_t> hanPages(big5.begin(), big5.end());

  const Readings telexHan = TelexHanReadings(unihan, readings);
  const Readings telexNom = TelexNomReadings(unihan, readings);
  const Readings cangJieHan = CangJieReadings(unihan, big5);
  const Readings cangJieNom = CangJieReadings(unihan, nom);
  const Readings pinYin = PinYinReadings(unihan);

  std::vector<ShippedFile> files;
  files.push_back(Table("telexhan.idx", telexHan, ime::EntryLayout::FourDigit));
  files.push_back(Table("telenomu.idx", telexNom, ime::EntryLayout::FiveChar));
  files.push_back(Table("UCangJie.idx", cangJieHan, ime::EntryLayout::FourDigit));
  files.push_back(Table("NCangJie.idx", cangJieNom, ime::EntryLayout::FiveChar));
  files.push_back(Table("UPinYin.idx", pinYin, ime::EntryLayout::FourDigit));

  files.push_back(
      {"big5uni.idx",
       text::EncodeCp1252(Big5List(unihan, big5) + u"\r\n" +
                          VariantPairs(unihan, hanPages, {&telexHan, &cangJieHan, &pinYin}) +
                          u"\r\n" + NomList(nom) + u"\r\n")});

  std::u16string phienAm;
  for (char32_t cp : big5) {
    phienAm += PhienEntry(Big5Key(unihan, cp), unihan.Field(cp, "kVietnamese"), readings);
  }
  files.push_back(Line("phienam.txt", phienAm));

  std::u16string phienNom;
  for (char32_t cp : nom) {
    phienNom += PhienEntry(ime::CodeText(cp), unihan.Field(cp, "kVietnamese"), readings);
  }
  files.push_back(Line("phiennom.txt", phienNom));

  std::u16string tdviet;
  for (const auto& [key, syllable] : VietDictSyllables(unihan, hunspellWords, readings)) {
    tdviet += u"/" + key;
  }
  files.push_back({"tdviet.idx", text::EncodeCp1252(tdviet)});
  return files;
}

}  // namespace tavrin::data
