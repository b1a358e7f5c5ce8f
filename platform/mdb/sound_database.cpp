#include "platform/mdb/sound_database.h"

#include <mdbtools.h>

#include "platform/mdb/jet_check.h"

#include <cstdlib>
#include <system_error>

namespace tavrin::platform {
namespace {

constexpr std::size_t kLongValueHeader = 12;  // length with flags, page and row, unused
constexpr std::uint32_t kLengthMask = 0x3fffffff;

std::u16string DecodeCompressed(std::string_view bytes) {
  std::u16string text;
  bool oneByte = true;
  for (std::size_t i = 0; i < bytes.size();) {
    if (bytes[i] == '\0') {
      oneByte = !oneByte;
      ++i;
    } else if (oneByte) {
      text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i++]));
    } else if (i + 1 < bytes.size()) {
      text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                    static_cast<unsigned char>(bytes[i + 1]) << 8);
      i += 2;
    } else {
      break;
    }
  }
  return text;
}

std::u16string FoldAscii(std::u16string_view key) {
  std::u16string folded(key);
  for (char16_t& c : folded) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return folded;
}

MdbColumn* ColumnNamed(MdbTableDef* table, std::string_view name) {
  for (unsigned i = 0; i < table->num_cols; ++i) {
    auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
    if (g_ascii_strcasecmp(column->name, std::string(name).c_str()) == 0) return column;
  }
  return nullptr;
}

}  // namespace

std::u16string DecodeJetText(std::string_view bytes) {
  if (bytes.size() >= 2 && bytes[0] == '\xff' && bytes[1] == '\xfe') {
    return DecodeCompressed(bytes.substr(2));
  }
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                  static_cast<unsigned char>(bytes[i + 1]) << 8);
  }
  return text;
}

struct SoundDatabase::Handle {
  MdbHandle* mdb = nullptr;
  MdbTableDef* table = nullptr;
  MdbColumn* chu = nullptr;
  MdbColumn* ghichu = nullptr;
  MdbColumn* data = nullptr;
  // libmdb copies the pieces of a long value through the column's bound buffer.
  std::vector<char> dataBuffer;

  ~Handle() {
    if (table) mdb_free_tabledef(table);
    if (mdb) mdb_close(mdb);
  }

  std::string_view RawValue(const MdbColumn* column) const {
    if (column->cur_value_len <= 0) return {};
    return {reinterpret_cast<const char*>(mdb->pg_buf) + column->cur_value_start,
            static_cast<std::size_t>(column->cur_value_len)};
  }
};

SoundDatabase::SoundDatabase(const std::filesystem::path& file, std::string_view table)
    : handle_(std::make_unique<Handle>()) {
  // libmdb would look a missing file up along $MDBPATH as well: only the file named counts.
  const ime::FileBytes read = ime::ReadDataFile(file);
  if (!read) {
    error_ = read.problem == ime::FileProblem::NotFound ? SoundDatabaseError::MissingFile
                                                        : SoundDatabaseError::Unreadable;
    fileProblem_ = read.problem;
    fileError_ = read.error;
    return;
  }
  damage_ = JetFileDamage(read.bytes);
  if (!damage_.empty()) {
    error_ = damage_ == kNotAnAccessDatabase ? SoundDatabaseError::NotADatabase
                                             : SoundDatabaseError::Damaged;
    return;
  }
  std::error_code ignored;
  handle_->mdb = mdb_open(std::filesystem::absolute(file, ignored).c_str(), MDB_NOFLAGS);
  if (!handle_->mdb) {
    error_ = SoundDatabaseError::NotADatabase;
    return;
  }
  std::string name(table);
  handle_->table = mdb_read_table_by_name(handle_->mdb, name.data(), MDB_TABLE);
  if (!handle_->table || !mdb_read_columns(handle_->table)) {
    error_ = SoundDatabaseError::MissingTable;
    return;
  }
  handle_->chu = ColumnNamed(handle_->table, "chu");
  handle_->ghichu = ColumnNamed(handle_->table, "ghichu");
  handle_->data = ColumnNamed(handle_->table, "data");
  if (!handle_->chu || !handle_->ghichu || !handle_->data || handle_->data->col_type != MDB_OLE) {
    error_ = SoundDatabaseError::MissingColumn;
    return;
  }
  handle_->dataBuffer.resize(handle_->mdb->bind_size);
  handle_->data->bind_ptr = handle_->dataBuffer.data();
  ReadKeys();
}

SoundDatabase::~SoundDatabase() = default;

void SoundDatabase::ReadKeys() {
  MdbTableDef* table = handle_->table;
  mdb_rewind_table(table);
  while (mdb_fetch_row(table)) {
    const std::size_t record = records_.size();
    records_.push_back({table->cur_phys_pg, table->cur_row - 1});
    byChu_.emplace(FoldAscii(DecodeJetText(handle_->RawValue(handle_->chu))), record);
    byGhichu_.emplace(FoldAscii(DecodeJetText(handle_->RawValue(handle_->ghichu))), record);
  }
}

std::optional<std::size_t> SoundDatabase::Find(KeyColumn column, std::u16string_view key) const {
  const auto& index = column == KeyColumn::chu ? byChu_ : byGhichu_;
  const auto found = index.find(FoldAscii(key));
  if (found == index.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> SoundDatabase::Data(std::size_t record) {
  if (record >= records_.size()) return std::nullopt;
  MdbHandle* mdb = handle_->mdb;
  MdbColumn* column = handle_->data;
  if (!mdb_read_pg(mdb, records_[record].page) ||
      !mdb_read_row(handle_->table, records_[record].row)) {
    return std::nullopt;
  }
  const std::string_view raw = handle_->RawValue(column);
  if (raw.size() < kLongValueHeader) return std::nullopt;  // null, or too short to be a value
  const std::uint32_t declared =
      (static_cast<unsigned char>(raw[0]) | static_cast<unsigned char>(raw[1]) << 8 |
       static_cast<unsigned char>(raw[2]) << 16 |
       static_cast<std::uint32_t>(static_cast<unsigned char>(raw[3])) << 24) &
      kLengthMask;
  std::size_t size = 0;
  std::unique_ptr<char, decltype(&std::free)> bytes(
      static_cast<char*>(mdb_ole_read_full(mdb, column, &size)), &std::free);
  // A broken chain of pieces reads short: the length the row declares tells.
  if (!bytes || size != declared) return std::nullopt;
  return std::string(bytes.get(), size);
}

}  // namespace tavrin::platform
