// The Telex maps of m17n input methods, as Debian's m17n-db ships them
// (/usr/share/m17n/vi-nom.mim, vi-han.mim): each entry of their "(map ...)" form is a key
// sequence and its candidates, in ranking order.
#pragma once

#include <istream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/readings.h"

namespace tavrin::data {

inline constexpr std::string_view kDebianM17nDir = "/usr/share/m17n";

struct M17nEntry {
  std::string keys;                  // as the map writes them (UTF-8)
  std::vector<char32_t> candidates;  // each once, in map order
  bool operator==(const M17nEntry&) const = default;
};

// The entries of every map of the "(map ...)" forms, in file order; included maps (the
// full-width mode of cjk-util) are not read. Candidates keep only Hán and Nôm characters: a
// string candidate gives each of its characters, "?c" its one character; other characters,
// malformed UTF-8 and code points that are no characters are left out, and so is an entry left
// without candidates. An unterminated form ends the reading with the entries complete so far.
std::vector<M17nEntry> ReadM17nMap(std::istream& in);

// Whether a code point is a unified or compatibility CJK ideograph (the Hán and Nôm characters).
bool IsHanOrNom(char32_t codePoint);

// A reading of a character in a map, with its place (0 first) among the candidates of that
// reading.
struct MapReading {
  std::u16string word;  // lower-case Vietnamese
  std::size_t rank = 0;
  bool operator==(const MapReading&) const = default;
};

// A map as the tables use it.
struct TelexMap {
  // Candidates by table key (the key the candidate window searches), in map order. Entries whose
  // keys give the same table key are joined, the first entry's candidates first.
  std::map<std::u16string, std::vector<char32_t>> byReading;
  // Each character's readings, each once at its best rank, best rank first, ties in map order.
  std::map<char32_t, std::vector<MapReading>> readingsOf;
};

// The two maps the tables are built from: Hán characters under their Hán-Việt readings
// ("vi-han.mim") and Nôm and Hán characters under their Vietnamese readings ("vi-nom.mim").
struct TelexMaps {
  TelexMap han, nom;
};

// Keys that are not a Telex syllable (letters other than a to y, or no table key) are dropped:
// the symbol entries under "z" and stray entries of punctuation.
TelexMap BuildTelexMap(const std::vector<M17nEntry>& entries, const VietReadings& readings);

// Reads a map file. Throws UnihanError naming the file and the package m17n-db when it is
// missing.
TelexMap LoadTelexMap(const std::string& path, const VietReadings& readings);

// "vi-han.mim" and "vi-nom.mim" of a directory.
TelexMaps LoadTelexMaps(const std::string& dir, const VietReadings& readings);

}  // namespace tavrin::data
