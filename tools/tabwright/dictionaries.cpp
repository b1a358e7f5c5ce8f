#include "tools/tabwright/dictionaries.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <utility>

#include "ime/ime_table.h"
#include "ime/search_key.h"
#include "text/u16.h"
#include "tools/tabwright/entry_line.h"

namespace tavrin::tabwright {
namespace {

std::string_view TrimAscii(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> Columns(std::string_view line) {
  std::vector<std::string_view> columns;
  std::size_t at = 0;
  while (true) {
    const std::size_t tab = line.find('\t', at);
    columns.push_back(TrimAscii(line.substr(at, tab - at)));
    if (tab == std::string_view::npos) return columns;
    at = tab + 1;
  }
}

// A weight as dictionaries write it: a number, in Rime also a percentage ("50%").
std::optional<double> WeightOf(std::string_view text) {
  if (!text.empty() && text.back() == '%') text.remove_suffix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool IsComment(std::string_view line) { return line.empty() || line.front() == '#'; }

// The order of a Rime dictionary's columns: its head's "columns:" list, else text, code, weight.
struct RimeColumns {
  std::vector<std::string> names{"text", "code", "weight"};
  std::size_t of(std::string_view name) const {
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
  }
};

}  // namespace

std::optional<DictionaryFormat> ParseDictionaryFormat(std::string_view name) {
  if (name == "rime") return DictionaryFormat::Rime;
  if (name == "ibus") return DictionaryFormat::Ibus;
  if (name == "tsv") return DictionaryFormat::Tsv;
  return std::nullopt;
}

DictionaryFormat GuessDictionaryFormat(std::string_view fileName, std::string_view head) {
  if (fileName.ends_with(".yaml")) return DictionaryFormat::Rime;
  if (head.find("BEGIN_TABLE") != std::string_view::npos ||
      head.find("BEGIN_DEFINITION") != std::string_view::npos) {
    return DictionaryFormat::Ibus;
  }
  return DictionaryFormat::Tsv;
}

DictionaryImport::DictionaryImport(EditTable& table, ime::ImeMode mode)
    : table_(table), mode_(mode) {}

std::u16string DictionaryImport::KeyOf(std::u16string_view reading) const {
  const std::u16string trimmed = text::Trim(reading);
  const bool ascii = std::all_of(trimmed.begin(), trimmed.end(),
                                 [](char16_t ch) { return ch > u' ' && ch < 0x7F; });
  std::u16string key;
  if (ascii) {
    key = ime::CandidateSearchKey(trimmed);
  } else if (mode_ == ime::ImeMode::PinYinHan) {
    key = ime::CandidateSearchKey(data::PinYinKeys(text::ToUtf8(readings_.LowerCase(trimmed))));
  } else {
    key = readings_.TableReading(readings_.LowerCase(trimmed));
  }
  return ime::IsStorableReading(key) ? key : std::u16string();
}

void DictionaryImport::take(std::u16string_view characters, std::u16string_view reading,
                            std::optional<double> weight) {
  const std::u16string text = text::Trim(characters);
  const BuiltEntry built = BuildEntryLine(text, table_.layout);
  const std::size_t units = text.size();
  const bool onePair = units == 2 && text[0] >= 0xD800 && text[0] <= 0xDBFF;
  if (units > 1 && !onePair) {
    ++report_.count(SkipReason::Word);
    return;
  }
  const std::u16string key = KeyOf(reading);
  if (key.empty()) {
    ++report_.count(SkipReason::Reading);
    return;
  }
  if (built.CodeText.empty()) {
    ++report_.count(SkipReason::Character);
    return;
  }
  const char32_t character = EntryCodePoints(built.CodeText, table_.layout).front();
  auto [at, isNew] = pairs_.try_emplace(key);
  if (isNew) keys_.push_back(key);
  const bool twice = std::any_of(at->second.begin(), at->second.end(),
                                 [&](const Pair& p) { return p.character == character; });
  if (twice) {
    ++report_.count(SkipReason::AlreadyThere);
    return;
  }
  at->second.push_back({character, weight});
}

void DictionaryImport::read(std::istream& in, DictionaryFormat format,
                            std::string_view sourceName) {
  enum class Part {
    Head,
    Body,
    Done
  } part = format == DictionaryFormat::Tsv ? Part::Body : Part::Head;
  RimeColumns rime;
  bool inColumns = false;
  std::string raw;
  for (std::size_t number = 1; std::getline(in, raw); ++number) {
    const std::string_view line = TrimAscii(raw);
    const auto bad = [&] {
      ++report_.count(SkipReason::BadLine);
      report_.badLines.push_back(std::string(sourceName) + ":" + std::to_string(number) + ": " +
                                 std::string(line));
    };
    if (part == Part::Done) break;
    // A Rime dictionary's YAML head runs up to "..."; of it only the order of the columns matters
    // here. A list of entries without a head starts with its first entry.
    if (format == DictionaryFormat::Rime && part == Part::Head &&
        (IsComment(line) || line.find('\t') == std::string_view::npos)) {
      if (line == "...") {
        part = Part::Body;
      } else if (line.starts_with("columns:")) {
        inColumns = true;
        rime.names.clear();
      } else if (inColumns && line.starts_with("- ")) {
        rime.names.emplace_back(TrimAscii(line.substr(2)));
      } else if (!raw.empty() && raw.front() != ' ' && raw.front() != '-') {
        inColumns = false;
      }
      continue;
    }
    part = part == Part::Head && format == DictionaryFormat::Rime ? Part::Body : part;
    if (format == DictionaryFormat::Ibus) {
      if (line == "BEGIN_TABLE") part = Part::Body;
      if (line == "END_TABLE") part = Part::Done;
      if (line == "BEGIN_TABLE" || line == "END_TABLE" || part != Part::Body) continue;
    }
    if (IsComment(line)) continue;
    const std::vector<std::string_view> columns = Columns(line);
    std::size_t textColumn = 0, codeColumn = 1, weightColumn = 2;
    if (format == DictionaryFormat::Rime) {
      textColumn = rime.of("text");
      codeColumn = rime.of("code");
      weightColumn = rime.of("weight");
    } else if (format == DictionaryFormat::Ibus) {
      textColumn = 1;  // ibus-table: keys, phrase, frequency
      codeColumn = 0;
    }
    if (textColumn >= columns.size() || codeColumn >= columns.size() ||
        columns[textColumn].empty() || columns[codeColumn].empty()) {
      bad();
      continue;
    }
    std::optional<double> weight;
    if (weightColumn < columns.size() && !columns[weightColumn].empty()) {
      weight = WeightOf(columns[weightColumn]);
      if (!weight) {
        bad();
        continue;
      }
    }
    take(text::FromUtf8(columns[textColumn]), text::FromUtf8(columns[codeColumn]), weight);
  }
}

ImportReport DictionaryImport::finish(bool byWeight) {
  const std::size_t charactersBefore = CharacterCount(table_);
  for (const std::u16string& key : keys_) {
    std::vector<Pair>& pairs = pairs_[key];
    std::vector<char32_t> line;
    if (InIndex(table_, key)) {
      const auto entry = ime::FindEntry(table_.IndexLine, key);
      if (!entry || *entry >= ime::kMaxEntries) {
        report_.count(SkipReason::BadIndex) += pairs.size();
        continue;
      }
      line = EntryCodePoints(table_.EditLines[*entry], table_.layout);
    } else if (table_.LastEntry + 1 >= ime::kMaxEntries) {
      report_.count(SkipReason::TableFull) += pairs.size();
      continue;
    }
    std::erase_if(pairs, [&](const Pair& p) {
      const bool there = std::find(line.begin(), line.end(), p.character) != line.end();
      if (there) ++report_.count(SkipReason::AlreadyThere);
      return there;
    });
    if (pairs.empty()) continue;
    if (byWeight) {
      std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
        return a.weight.value_or(-1e300) > b.weight.value_or(-1e300);
      });
    }
    const std::size_t room = ime::kMaxCandidates - std::min(line.size(), ime::kMaxCandidates);
    const std::size_t taken = std::min(room, pairs.size());
    report_.count(SkipReason::ReadingFull) += pairs.size() - taken;
    if (taken == 0) continue;
    for (std::size_t i = 0; i < taken; ++i) line.push_back(pairs[i].character);
    // Every character was checked against the layout when it was read.
    if (StoreReading(table_, key, *ime::FormatEntryLine(line, table_.layout)) == Stored::Added) {
      ++report_.newReadings;
    }
    report_.pairsAdded += taken;
  }
  report_.newCharacters = CharacterCount(table_) - charactersBefore;
  keys_.clear();
  pairs_.clear();
  return std::exchange(report_, {});
}

std::string ExportTable(const EditTable& table, DictionaryFormat format, std::string_view name) {
  std::string out;
  if (format == DictionaryFormat::Rime) {
    out += "# Rime dictionary\n---\nname: " + std::string(name) +
           "\nversion: \"1\"\nsort: original\n...\n";
  }
  for (const ime::IndexItem& item : ime::IndexItems(table.IndexLine)) {
    if (item.entry < 0 || item.entry > table.LastEntry) continue;
    const std::string reading = text::ToUtf8(item.reading);
    for (char32_t cp : EntryCodePoints(table.EditLines[item.entry], table.layout)) {
      out += text::ToUtf8(ime::CharacterOfCode(ime::CodeText(cp))) + "\t" + reading + "\n";
    }
  }
  return out;
}

}  // namespace tavrin::tabwright
