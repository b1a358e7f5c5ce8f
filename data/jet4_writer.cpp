#include "data/jet4_writer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace tavrin::data {
namespace {

constexpr std::size_t kPageSize = 4096;

// Page types and the fixed pages of the layout: the header, the page of the usage maps, the
// system catalogue's definition and data, then the user table's definition. Its data pages and
// the pages of long values follow as they fill.
constexpr std::uint8_t kDataPage = 0x01;
constexpr std::uint8_t kTableDefinitionPage = 0x02;
constexpr std::uint32_t kMapPage = 1;
constexpr std::uint32_t kCatalogDefinitionPage = 2;
constexpr std::uint32_t kCatalogDataPage = 3;
constexpr std::uint32_t kTableDefinitionPageNumber = 4;

// Data pages: the number of rows at 0x0c, then one offset per row; rows fill from the end.
constexpr std::size_t kRowCountOffset = 0x0c;
constexpr std::size_t kRowTableOffset = 0x0e;
// A row number is one byte of a page-and-row pointer.
constexpr std::size_t kMaxRowsPerPage = 255;

// Column types.
constexpr std::uint8_t kInteger = 0x03;
constexpr std::uint8_t kLongInteger = 0x04;
constexpr std::uint8_t kText = 0x0a;
constexpr std::uint8_t kLongBinary = 0x0b;

constexpr std::size_t kMaxTextUnits = 255;
// Long values up to this size stay in their row; larger ones go to pages of their own, so the
// rows stay small and many share a data page.
constexpr std::size_t kMaxInlineValue = 64;
constexpr std::uint32_t kInlineFlag = 0x80000000;
constexpr std::size_t kLongValueHeader = 12;

using Bytes = std::string;

void Put16(Bytes& out, std::size_t at, std::uint16_t v) {
  out[at] = static_cast<char>(v & 0xff);
  out[at + 1] = static_cast<char>(v >> 8);
}

void Put32(Bytes& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

void Append16(Bytes& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void Append32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

Bytes Utf16Le(std::u16string_view text) {
  Bytes out;
  for (char16_t c : text) Append16(out, c);
  return out;
}

std::uint32_t PageRow(std::uint32_t page, std::size_t row) {
  return (page << 8) | static_cast<std::uint32_t>(row);
}

// RC4, with which the format hides part of its header page.
void Rc4(const std::array<std::uint8_t, 4>& key, std::uint8_t* data, std::size_t length) {
  std::array<std::uint8_t, 256> s{};
  for (int i = 0; i < 256; ++i) s[i] = static_cast<std::uint8_t>(i);
  for (int i = 0, j = 0; i < 256; ++i) {
    j = (j + s[i] + key[i % key.size()]) & 0xff;
    std::swap(s[i], s[j]);
  }
  for (std::size_t n = 0, i = 0, j = 0; n < length; ++n) {
    i = (i + 1) & 0xff;
    j = (j + s[i]) & 0xff;
    std::swap(s[i], s[j]);
    data[n] ^= s[(s[i] + s[j]) & 0xff];
  }
}

Bytes HeaderPage() {
  Bytes page(kPageSize, '\0');
  page[1] = 0x01;
  const std::string_view signature("Standard Jet DB\0", 16);
  page.replace(4, signature.size(), signature);
  page[0x14] = 0x01;          // Jet 4
  Put16(page, 0x3c, 1252);    // code page of the sort order
  Put16(page, 0x6e, 0x0409);  // language of the sort order ("General")
  constexpr std::array<std::uint8_t, 4> kHeaderKey{0xc7, 0xda, 0x39, 0x6b};
  Rc4(kHeaderKey, reinterpret_cast<std::uint8_t*>(page.data()) + 0x18, 128);
  return page;
}

// A page of rows: a data page of a table, or a page of long-value pieces.
class RowPage {
 public:
  explicit RowPage(std::uint32_t owner) : bytes_(kPageSize, '\0') {
    bytes_[0] = kDataPage;
    bytes_[1] = 0x01;
    Put32(bytes_, 4, owner);
    Update();
  }
  static RowPage ForLongValues() {
    RowPage page(0);
    page.bytes_.replace(4, 4, "LVAL");
    return page;
  }

  std::size_t Free() const {
    const std::size_t table = kRowTableOffset + 2 * (rows_ + 1);
    return rows_ >= kMaxRowsPerPage || end_ < table ? 0 : end_ - table;
  }
  // Returns the row number and where the row starts in the page.
  std::pair<std::size_t, std::size_t> Add(std::string_view row) {
    end_ -= row.size();
    bytes_.replace(end_, row.size(), row);
    Put16(bytes_, kRowTableOffset + 2 * rows_, static_cast<std::uint16_t>(end_));
    ++rows_;
    Update();
    return {rows_ - 1, end_};
  }
  Bytes& bytes() { return bytes_; }

 private:
  void Update() {
    Put16(bytes_, kRowCountOffset, static_cast<std::uint16_t>(rows_));
    Put16(bytes_, 2, static_cast<std::uint16_t>(Free()));
  }

  Bytes bytes_;
  std::size_t rows_ = 0;
  std::size_t end_ = kPageSize;
};

struct Column {
  std::u16string name;
  std::uint8_t type;
  std::uint16_t size;  // bytes; 0 for long values
  bool fixed;
};

struct TableShape {
  std::vector<Column> columns;
  std::uint32_t rowCount;
  std::uint32_t usageMap;  // page and row of the maps
  std::uint32_t freeMap;
  bool system;
};

Bytes TableDefinitionPage(const TableShape& shape) {
  Bytes page(63, '\0');
  page[0] = kTableDefinitionPage;
  page[1] = 0x01;
  page[2] = 'V';
  page[3] = 'C';
  Put32(page, 16, shape.rowCount);
  page[40] = shape.system ? 0x53 : 0x4e;
  std::uint16_t varCount = 0;
  for (const Column& c : shape.columns) varCount += c.fixed ? 0 : 1;
  const auto count = static_cast<std::uint16_t>(shape.columns.size());
  Put16(page, 41, count);
  Put16(page, 43, varCount);
  Put16(page, 45, count);
  Put32(page, 55, shape.usageMap);
  Put32(page, 59, shape.freeMap);

  std::uint16_t fixedOffset = 0;
  std::uint16_t varIndex = 0;
  for (std::uint16_t n = 0; n < count; ++n) {
    const Column& c = shape.columns[n];
    Bytes entry(25, '\0');
    entry[0] = static_cast<char>(c.type);
    Put16(entry, 5, n);
    Put16(entry, 7, c.fixed ? 0 : varIndex++);
    Put16(entry, 9, n);
    if (c.type == kText) Put16(entry, 11, 0x0409);  // sort order
    entry[15] = c.fixed ? 0x03 : 0x02;              // fixed length, may be null
    Put16(entry, 21, c.fixed ? fixedOffset : 0);
    Put16(entry, 23, c.size);
    if (c.fixed) fixedOffset += c.size;
    page += entry;
  }
  for (const Column& c : shape.columns) {
    const Bytes name = Utf16Le(c.name);
    Append16(page, static_cast<std::uint16_t>(name.size()));
    page += name;
  }
  Put32(page, 8, static_cast<std::uint32_t>(page.size() - 8));
  page.resize(kPageSize, '\0');
  return page;
}

// A field of a row: its bytes, or null. Fixed fields take their place in the row even when null.
struct Field {
  Bytes bytes;
  bool null = false;
};

// A row: column count, fixed fields, variable fields, their end, their offsets (last column
// first), their count, then the bitmap of the fields that are not null.
Bytes PackRow(const std::vector<Column>& columns, const std::vector<Field>& fields) {
  Bytes row;
  Append16(row, static_cast<std::uint16_t>(columns.size()));
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (!columns[i].fixed) continue;
    Bytes value = fields[i].bytes;
    value.resize(columns[i].size, '\0');
    row += value;
  }
  std::vector<std::uint16_t> offsets;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].fixed) continue;
    offsets.push_back(static_cast<std::uint16_t>(row.size()));
    if (!fields[i].null) row += fields[i].bytes;
  }
  Append16(row, static_cast<std::uint16_t>(row.size()));
  for (auto it = offsets.rbegin(); it != offsets.rend(); ++it) Append16(row, *it);
  Append16(row, static_cast<std::uint16_t>(offsets.size()));
  Bytes notNull((columns.size() + 7) / 8, '\0');
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (!fields[i].null) notNull[i / 8] = static_cast<char>(notNull[i / 8] | (1 << (i % 8)));
  }
  return row + notNull;
}

// Type 0 usage map: its type, the first page it covers, one bit per page from there.
Bytes UsageMap(const std::vector<std::uint32_t>& pages) {
  Bytes map(1, '\0');
  const std::uint32_t first = pages.empty() ? 0 : pages.front();
  Append32(map, first);
  for (std::uint32_t page : pages) {
    const std::size_t bit = page - first;
    if (5 + bit / 8 >= map.size()) map.resize(5 + bit / 8 + 1, '\0');
    map[5 + bit / 8] = static_cast<char>(map[5 + bit / 8] | (1 << (bit % 8)));
  }
  return map;
}

Bytes EmptyMap() { return UsageMap({}); }

class DatabaseBuilder {
 public:
  DatabaseBuilder() {
    pages_.resize(kTableDefinitionPageNumber + 1);
    pages_[0] = HeaderPage();
  }

  void AddRecord(const SoundRecord& record) {
    const std::vector<Field> fields = {
        {Text(record.chu)}, {Text(record.ghichu)}, {LongValue(record.data)}};
    const Bytes row = PackRow(UserColumns(), fields);
    if (!dataPage_ || dataPage_->Free() < row.size()) {
      FlushDataPage();
      dataPage_.emplace(kTableDefinitionPageNumber);
      dataPageNumber_ = NewPage();
    }
    dataPage_->Add(row);
    ++rowCount_;
  }

  std::vector<Bytes> Finish(const std::u16string& table) {
    FlushDataPage();
    FlushLongValuePage();
    pages_[kCatalogDefinitionPage] = TableDefinitionPage(
        {CatalogColumns(), 2, PageRow(kMapPage, 0), PageRow(kMapPage, 1), true});
    pages_[kCatalogDataPage] = CatalogData(table);
    pages_[kTableDefinitionPageNumber] = TableDefinitionPage(
        {UserColumns(), rowCount_, PageRow(kMapPage, 2), PageRow(kMapPage, 3), false});
    pages_[kMapPage] = MapPage();
    return std::move(pages_);
  }

 private:
  static std::vector<Column> UserColumns() {
    return {{u"chu", kText, 2 * kMaxTextUnits, false},
            {u"ghichu", kText, 2 * kMaxTextUnits, false},
            {u"data", kLongBinary, 0, false}};
  }
  // The catalogue holds more columns in Access; these are the ones a reader needs.
  static std::vector<Column> CatalogColumns() {
    return {{u"Id", kLongInteger, 4, true},
            {u"Name", kText, 2 * kMaxTextUnits, false},
            {u"Type", kInteger, 2, true},
            {u"Flags", kLongInteger, 4, true},
            {u"LvProp", kLongBinary, 0, false}};
  }

  static Bytes Text(std::u16string_view text) {
    if (text.size() > kMaxTextUnits) throw std::runtime_error("jet4: a text is too long");
    return Utf16Le(text);
  }

  static Bytes Int32(std::uint32_t v) {
    Bytes b;
    Append32(b, v);
    return b;
  }

  Bytes CatalogData(const std::u16string& table) const {
    constexpr std::uint16_t kTableType = 1;
    constexpr std::uint32_t kSystemFlags = 0x80000002;
    RowPage page(kCatalogDefinitionPage);
    const auto add = [&](std::uint32_t id, std::u16string_view name, std::uint32_t flags) {
      Bytes type;
      Append16(type, kTableType);
      page.Add(PackRow(CatalogColumns(),
                       {{Int32(id)}, {Text(name)}, {type}, {Int32(flags)}, {{}, true}}));
    };
    add(kCatalogDefinitionPage, u"MSysObjects", kSystemFlags);
    add(kTableDefinitionPageNumber, table, 0);
    return page.bytes();
  }

  Bytes MapPage() const {
    RowPage page(0);
    page.Add(UsageMap({kCatalogDataPage}));
    page.Add(EmptyMap());
    const Bytes userMap = UsageMap(dataPages_);
    if (userMap.size() + 2 > page.Free()) {
      throw std::runtime_error("jet4: too many pages for the usage map");
    }
    page.Add(userMap);
    page.Add(EmptyMap());
    return page.bytes();
  }

  std::uint32_t NewPage() {
    pages_.emplace_back();
    return static_cast<std::uint32_t>(pages_.size() - 1);
  }

  void FlushDataPage() {
    if (!dataPage_) return;
    pages_[dataPageNumber_] = dataPage_->bytes();
    dataPages_.push_back(dataPageNumber_);
    dataPage_.reset();
  }

  void FlushLongValuePage() {
    if (!longPage_) return;
    pages_[longPageNumber_] = longPage_->bytes();
    longPage_.reset();
  }

  // The 12 bytes a row holds for a long value: its length with flags, the page and row of its
  // first piece, and a word the reader does not use; a small value follows them inline.
  Bytes LongValue(std::string_view value) {
    Bytes header;
    if (value.size() <= kMaxInlineValue) {
      Append32(header, kInlineFlag | static_cast<std::uint32_t>(value.size()));
      Append32(header, 0);
      Append32(header, 0);
      return header + Bytes(value);
    }
    Append32(header, static_cast<std::uint32_t>(value.size()));
    Append32(header, StorePieces(value));
    Append32(header, 0);
    return header;
  }

  // A chain of pieces, each a row of a long-value page that starts with the page and row of the
  // next piece (0 after the last). Returns the page and row of the first.
  std::uint32_t StorePieces(std::string_view value) {
    constexpr std::size_t kLink = 4;
    constexpr std::size_t kSmallestPiece = 64;
    std::uint32_t first = 0;
    std::pair<std::uint32_t, std::size_t> previousLink{0, 0};  // page, offset of its link
    while (!value.empty()) {
      if (!longPage_ || longPage_->Free() < kLink + std::min(value.size(), kSmallestPiece)) {
        FlushLongValuePage();
        longPage_ = RowPage::ForLongValues();
        longPageNumber_ = NewPage();
      }
      const std::size_t length = std::min(value.size(), longPage_->Free() - kLink);
      const auto [row, start] = longPage_->Add(Bytes(kLink, '\0') + Bytes(value.substr(0, length)));
      const std::uint32_t here = PageRow(longPageNumber_, row);
      if (first == 0) {
        first = here;
      } else {
        Put32(PageBytes(previousLink.first), previousLink.second, here);
      }
      previousLink = {longPageNumber_, start};
      value.remove_prefix(length);
    }
    return first;
  }

  // The page being filled lives apart from pages_ until it is flushed.
  Bytes& PageBytes(std::uint32_t page) {
    return longPage_ && page == longPageNumber_ ? longPage_->bytes() : pages_[page];
  }

  std::vector<Bytes> pages_;
  std::vector<std::uint32_t> dataPages_;
  std::optional<RowPage> dataPage_;
  std::uint32_t dataPageNumber_ = 0;
  std::optional<RowPage> longPage_;
  std::uint32_t longPageNumber_ = 0;
  std::uint32_t rowCount_ = 0;
};

void WriteAtomically(const std::filesystem::path& path, const std::vector<Bytes>& pages) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    for (const Bytes& page : pages)
      out.write(page.data(), static_cast<std::streamsize>(page.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      throw std::runtime_error("jet4: cannot write " + temporary.string());
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    throw std::runtime_error("jet4: cannot rename into " + path.string());
  }
}

}  // namespace

void WriteSoundDatabase(const std::filesystem::path& path, const std::u16string& table,
                        const std::vector<SoundRecord>& records) {
  DatabaseBuilder builder;
  for (const SoundRecord& record : records) builder.AddRecord(record);
  WriteAtomically(path, builder.Finish(table));
}

}  // namespace tavrin::data
