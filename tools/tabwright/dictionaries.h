// Open Hán-Nôm dictionaries brought into a table, and a table written out as one: Rime
// "*.dict.yaml" dictionaries, ibus-table source tables and plain character-TAB-reading lists.
#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/readings.h"
#include "ime/ime_mode.h"
#include "tools/tabwright/table_file.h"

namespace tavrin::tabwright {

enum class DictionaryFormat { Rime, Ibus, Tsv };

// "rime", "ibus", "tsv".
std::optional<DictionaryFormat> ParseDictionaryFormat(std::string_view name);

// The format of a source by its name ("*.yaml" is Rime) and, failing that, by its first bytes (an
// ibus-table source has its BEGIN_ sections); anything else is read as a plain list.
DictionaryFormat GuessDictionaryFormat(std::string_view fileName, std::string_view head);

// Why a line or a pair of a source did not join the table.
enum class SkipReason {
  BadLine,       // not the format's columns, or a weight that is no number
  Word,          // more than one character: a word, not a character
  Reading,       // a reading that gives no key the table can store
  Character,     // no Hán or Nôm character, or one the table's layout cannot write
  AlreadyThere,  // the reading already has the character
  ReadingFull,   // the reading already has the 101 characters a reading holds
  TableFull,     // a new reading past the 9000 a table holds
  BadIndex,      // the reading's index item names no entry line
};
inline constexpr std::size_t kSkipReasons = 8;

struct ImportReport {
  std::size_t pairsAdded = 0;
  std::size_t newReadings = 0;
  std::size_t newCharacters = 0;  // characters the table did not have anywhere before
  std::array<std::size_t, kSkipReasons> skipped{};
  std::vector<std::string> badLines;  // "source:line: text" of each bad line

  std::size_t& count(SkipReason reason) { return skipped[static_cast<std::size_t>(reason)]; }
  std::size_t count(SkipReason reason) const { return skipped[static_cast<std::size_t>(reason)]; }
};

// Brings the character-reading pairs of sources into a table. Readings written with Vietnamese
// tone marks become the Telex keys the candidate window searches ("người" -> "ngwowif"), PinYin
// with tone marks its keys with tone digit in the PinYin table; readings already in keys are
// brought to the same search form. New characters join a reading after those it has.
class DictionaryImport {
 public:
  DictionaryImport(EditTable& table, ime::ImeMode mode);

  // Takes the pairs of one source; nothing changes in the table before finish.
  void read(std::istream& in, DictionaryFormat format, std::string_view sourceName);

  // Stores what was read: the new characters of a reading in the order of the sources, or with
  // byWeight in the order of their weights, highest first (pairs without a weight last).
  ImportReport finish(bool byWeight);

 private:
  struct Pair {
    char32_t character;
    std::optional<double> weight;
  };
  void take(std::u16string_view text, std::u16string_view reading, std::optional<double> weight);
  std::u16string KeyOf(std::u16string_view reading) const;

  EditTable& table_;
  ime::ImeMode mode_;
  data::VietReadings readings_;
  std::vector<std::u16string> keys_;  // in the order they first came
  std::map<std::u16string, std::vector<Pair>> pairs_;
  ImportReport report_;
};

// The table's pairs in its readings' order, each reading's characters in candidate order: a Rime
// dictionary named name ("character TAB reading" after its head) or a plain list.
std::string ExportTable(const EditTable& table, DictionaryFormat format, std::string_view name);

}  // namespace tavrin::tabwright
