#include "data/m17n_map.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <tuple>

#include "data/unihan.h"
#include "text/u16.h"

namespace tavrin::data {
namespace {

// One element of the file's Lisp forms.
struct Form {
  enum class Kind { List, String, Char, Symbol } kind = Kind::Symbol;
  std::string text;  // String and Char: UTF-8 with escapes resolved; Symbol: as written
  std::vector<Form> items;
  bool closed = true;  // a List that ended with ")"
};

// Reads the forms of a map file. Nesting is bounded so that a hostile file cannot exhaust the
// stack; a form cut short by the end of the file comes back with closed == false.
class FormReader {
 public:
  explicit FormReader(std::string text) : text_(std::move(text)) {}

  std::optional<Form> Next() {
    SkipSpaceAndComments();
    if (at_ >= text_.size()) return std::nullopt;
    return ReadForm(0);
  }

 private:
  static constexpr int kMaxDepth = 64;

  void SkipSpaceAndComments() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == ';') {
        at_ = std::min(text_.find('\n', at_), text_.size());
      } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
        ++at_;
      } else {
        return;
      }
    }
  }

  // The bytes of one UTF-8 character (or one stray byte) from at_.
  std::string TakeCharacter() {
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(text_[at_]);
    if (lead >= 0xF0) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC0) {
      length = 2;
    }
    length = std::min(length, text_.size() - at_);
    std::string character = text_.substr(at_, length);
    at_ += length;
    return character;
  }

  Form ReadForm(int depth) {
    Form form;
    const char c = text_[at_];
    if (c == '(') {
      form.kind = Form::Kind::List;
      ++at_;
      form.closed = false;
      while (depth < kMaxDepth) {
        SkipSpaceAndComments();
        if (at_ >= text_.size()) break;
        if (text_[at_] == ')') {
          ++at_;
          form.closed = true;
          break;
        }
        Form item = ReadForm(depth + 1);
        const bool cut = item.kind == Form::Kind::List && !item.closed;
        form.items.push_back(std::move(item));
        if (cut) break;
      }
      if (!form.closed) at_ = text_.size();
    } else if (c == '"') {
      form.kind = Form::Kind::String;
      for (++at_; at_ < text_.size() && text_[at_] != '"';) {
        if (text_[at_] == '\\' && at_ + 1 < text_.size()) ++at_;
        form.text += TakeCharacter();
      }
      ++at_;  // the closing quote
    } else if (c == '?' && at_ + 1 < text_.size()) {
      form.kind = Form::Kind::Char;
      ++at_;
      if (text_[at_] == '\\' && at_ + 1 < text_.size()) ++at_;
      form.text = TakeCharacter();
    } else if (c == ')') {
      ++at_;  // a stray closing parenthesis at top level
    } else {
      while (at_ < text_.size() &&
             std::string_view(" \t\r\n\f();\"").find(text_[at_]) == std::string_view::npos) {
        form.text += text_[at_++];
      }
    }
    return form;
  }

  std::string text_;
  std::size_t at_ = 0;
};

// The code points of UTF-8 text; a malformed sequence, an overlong form, a surrogate or a value
// beyond U+10FFFF gives a value no character has (0xFFFFFFFF) in its place.
std::vector<char32_t> CodePoints(std::string_view utf8) {
  constexpr char32_t kInvalid = 0xFFFFFFFF;
  std::vector<char32_t> codePoints;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > utf8.size()) {
      codePoints.push_back(kInvalid);
      ++i;
      continue;
    }
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      valid = valid && (next & 0xC0) == 0x80;
      value = (value << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    valid = valid && value >= kSmallest[length] && value <= 0x10FFFF &&
            !(value >= 0xD800 && value <= 0xDFFF);
    codePoints.push_back(valid ? value : kInvalid);
    i += valid ? length : 1;
  }
  return codePoints;
}

void AddCandidates(std::string_view utf8, std::vector<char32_t>& candidates) {
  for (char32_t cp : CodePoints(utf8)) {
    if (IsHanOrNom(cp) && std::find(candidates.begin(), candidates.end(), cp) == candidates.end()) {
      candidates.push_back(cp);
    }
  }
}

// An entry of a named map: ("keys" CANDIDATES...), where a candidate is a string, a list of
// strings or a character. Entries whose keys are key names rather than a string are skipped.
std::optional<M17nEntry> EntryOf(const Form& form) {
  if (form.kind != Form::Kind::List || !form.closed || form.items.empty() ||
      form.items.front().kind != Form::Kind::String) {
    return std::nullopt;
  }
  M17nEntry entry{form.items.front().text, {}};
  for (auto item = form.items.begin() + 1; item != form.items.end(); ++item) {
    if (item->kind == Form::Kind::String || item->kind == Form::Kind::Char) {
      AddCandidates(item->text, entry.candidates);
    } else if (item->kind == Form::Kind::List) {
      for (const Form& candidate : item->items) {
        if (candidate.kind == Form::Kind::String) AddCandidates(candidate.text, entry.candidates);
      }
    }
  }
  if (entry.candidates.empty()) return std::nullopt;
  return entry;
}

bool IsTelexKeys(std::u16string_view keys) {
  return !keys.empty() && std::all_of(keys.begin(), keys.end(),
                                      [](char16_t ch) { return ch >= u'a' && ch <= u'y'; });
}

}  // namespace

bool IsHanOrNom(char32_t cp) {
  return (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
         (cp >= 0xF900 && cp <= 0xFAD9) ||
         // the Supplementary and Tertiary Ideographic Planes, less their two noncharacters
         (cp >= 0x20000 && cp <= 0x3FFFD && (cp & 0xFFFE) != 0xFFFE);
}

std::vector<M17nEntry> ReadM17nMap(std::istream& in) {
  FormReader reader(std::string(std::istreambuf_iterator<char>(in), {}));
  std::vector<M17nEntry> entries;
  while (const std::optional<Form> form = reader.Next()) {
    if (form->kind != Form::Kind::List || form->items.empty() ||
        form->items.front().kind != Form::Kind::Symbol || form->items.front().text != "map") {
      continue;
    }
    for (auto named = form->items.begin() + 1; named != form->items.end(); ++named) {
      if (named->kind != Form::Kind::List) continue;
      for (const Form& item : named->items) {
        if (auto entry = EntryOf(item)) entries.push_back(std::move(*entry));
      }
    }
  }
  return entries;
}

TelexMap BuildTelexMap(const std::vector<M17nEntry>& entries, const VietReadings& readings) {
  struct Place {
    std::size_t rank, order;
    std::u16string word;
  };
  TelexMap map;
  std::map<char32_t, std::vector<Place>> places;
  std::size_t order = 0;
  for (const M17nEntry& entry : entries) {
    const std::u16string keys = text::LowerCase(text::FromUtf8(entry.keys));
    if (!IsTelexKeys(keys)) continue;
    const std::u16string word = readings.Word(keys);
    const std::u16string reading = readings.TableReading(word);
    if (reading.empty()) continue;
    std::vector<char32_t>& listed = map.byReading[reading];
    for (char32_t cp : entry.candidates) {
      if (std::find(listed.begin(), listed.end(), cp) != listed.end()) continue;
      places[cp].push_back({listed.size(), order++, word});
      listed.push_back(cp);
    }
  }
  for (auto& [cp, list] : places) {
    std::stable_sort(list.begin(), list.end(), [](const Place& a, const Place& b) {
      return std::tie(a.rank, a.order) < std::tie(b.rank, b.order);
    });
    std::vector<MapReading>& found = map.readingsOf[cp];
    for (const Place& place : list) {
      if (std::none_of(found.begin(), found.end(),
                       [&](const MapReading& r) { return r.word == place.word; })) {
        found.push_back({place.word, place.rank});
      }
    }
  }
  return map;
}

TelexMap LoadTelexMap(const std::string& path, const VietReadings& readings) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UnihanError("missing " + path + " (install the Debian package m17n-db)");
  return BuildTelexMap(ReadM17nMap(in), readings);
}

TelexMaps LoadTelexMaps(const std::string& dir, const VietReadings& readings) {
  return {LoadTelexMap(dir + "/vi-han.mim", readings), LoadTelexMap(dir + "/vi-nom.mim", readings)};
}

}  // namespace tavrin::data
