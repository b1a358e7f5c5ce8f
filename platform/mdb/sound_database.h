// The sound database of the read-aloud: an Access file whose table holds one recorded sound per
// word, read through libmdb (mdbtools).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ime/data_files.h"

namespace tavrin::platform {

enum class SoundDatabaseError {
  None,
  MissingFile,
  Unreadable,  // there but not readable: see fileProblem()
  NotADatabase,
  Damaged,  // its pages point outside the file or their page: see damage()
  MissingTable,
  MissingColumn
};

// The columns a record is found by.
enum class KeyColumn { chu, ghichu };

// Text as the format stores it: UTF-16LE, or its compressed form (0xFF 0xFE, then runs of one
// byte per unit, each 0x00 switching between one and two bytes per unit). Decoded here rather
// than by libmdb, which turns surrogate pairs into "??".
std::u16string DecodeJetText(std::string_view bytes);

// Opens the file (after checking its pages, see JetFileDamage), finds the table with the columns
// `chu`, `ghichu` and `data`, and reads every record's keys; the sounds themselves are read when
// asked for. Not thread-safe.
class SoundDatabase {
 public:
  explicit SoundDatabase(const std::filesystem::path& file, std::string_view table = "doctv");
  ~SoundDatabase();
  SoundDatabase(const SoundDatabase&) = delete;
  SoundDatabase& operator=(const SoundDatabase&) = delete;

  // Why the database cannot be used; None when it can.
  SoundDatabaseError error() const { return error_; }
  ime::FileProblem fileProblem() const { return fileProblem_; }
  int fileError() const { return fileError_; }
  const std::string& damage() const { return damage_; }

  // The first record, in the table's order, whose column equals the key. Like the database's
  // own comparison, ASCII letters match without regard to case; the letters of the 8-bit
  // Vietnamese sets above ASCII are distinct letters and match only themselves. Any key is
  // just a key: quotes and apostrophes need no escaping.
  std::optional<std::size_t> Find(KeyColumn column, std::u16string_view key) const;

  // The `data` bytes of a record found by Find; nothing when the value is null or cannot be read.
  std::optional<std::string> Data(std::size_t record);

 private:
  struct Handle;
  struct Location {
    unsigned page;
    unsigned row;
  };

  void ReadKeys();

  std::unique_ptr<Handle> handle_;
  SoundDatabaseError error_ = SoundDatabaseError::None;
  ime::FileProblem fileProblem_ = ime::FileProblem::None;
  int fileError_ = 0;
  std::string damage_;
  std::vector<Location> records_;
  std::unordered_map<std::u16string, std::size_t> byChu_;
  std::unordered_map<std::u16string, std::size_t> byGhichu_;
};

}  // namespace tavrin::platform
