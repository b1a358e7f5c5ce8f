// A small writer of the Access (Jet 4) file format: just enough of it to ship the sound
// database, one table of two text columns and one long binary column, readable by mdbtools.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tavrin::data {

// One record of the sound database.
struct SoundRecord {
  std::u16string chu;     // the word the record speaks, at most 255 units
  std::u16string ghichu;  // a note, at most 255 units
  std::string data;       // a stored compressed value, any bytes
};

// Writes a database whose one user table, `table`, has the columns `chu` and `ghichu` (text)
// and `data` (long binary) and holds `records` in their order. The file is written beside
// `path` under a temporary name and renamed into place. Throws std::runtime_error when a text
// is too long, the file would outgrow the format's simple page map (about 130 MB) or cannot
// be written.
void WriteSoundDatabase(const std::filesystem::path& path, const std::u16string& table,
                        const std::vector<SoundRecord>& records);

}  // namespace tavrin::data
