#include "platform/mdb/jet_check.h"

#include <cstdint>
#include <set>
#include <vector>

namespace tavrin::platform {
namespace {

// The offsets libmdb reads them at, by version: Jet 3 has pages of 2048 bytes, Jet 4 and later
// of 4096.
struct Format {
  std::size_t pageSize;
  std::size_t rowCountOffset;  // of a data page; the row offsets follow
  std::size_t usageMapOffset;  // of a table definition: page and row of the usage map, free map
};
constexpr Format kJet3{2048, 0x08, 35};
constexpr Format kJet4{4096, 0x0c, 55};

constexpr std::uint8_t kDataPage = 0x01;
constexpr std::uint8_t kTableDefinitionPage = 0x02;
constexpr std::uint16_t kOffsetMask = 0x1fff;
constexpr std::size_t kTableDefinitionNext = 4;
constexpr std::size_t kUsageMapHeader = 5;  // type 0: its type and the first page it covers

class Pages {
 public:
  Pages(std::string_view file, const Format& format) : file_(file), format_(format) {}

  std::size_t count() const { return file_.size() / format_.pageSize; }
  std::string_view page(std::size_t n) const {
    return file_.substr(n * format_.pageSize, format_.pageSize);
  }
  std::uint8_t type(std::size_t n) const { return static_cast<std::uint8_t>(page(n)[0]); }
  std::uint32_t At16(std::string_view bytes, std::size_t at) const {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
  }
  std::uint32_t At32(std::string_view bytes, std::size_t at) const {
    return At16(bytes, at) | At16(bytes, at + 2) << 16;
  }

  // The bytes of a row of a data page, or why they cannot be taken.
  std::string Row(std::size_t pageNumber, std::size_t row, std::string_view& bytes) const {
    if (pageNumber >= count()) return "a row pointer names a page past the end of the file";
    if (type(pageNumber) != kDataPage) return "a row pointer names a page that holds no rows";
    const std::string_view data = page(pageNumber);
    const std::size_t rows = At16(data, format_.rowCountOffset);
    const std::size_t table = format_.rowCountOffset + 2;
    if (row >= rows || table + 2 * rows > format_.pageSize) return "a row is not in its page";
    const std::size_t start = At16(data, table + 2 * row) & kOffsetMask;
    const std::size_t end =
        row == 0 ? format_.pageSize : At16(data, table + 2 * (row - 1)) & kOffsetMask;
    if (start < table + 2 * rows || start > end || end > format_.pageSize)
      return "a row runs outside its page";
    bytes = data.substr(start, end - start);
    return {};
  }

  // Every page a usage map marks must be in the file; a type 1 map names pages of bitmaps.
  std::string UsageMap(std::uint32_t pointer) const {
    std::string_view map;
    if (std::string problem = Row(pointer >> 8, pointer & 0xff, map); !problem.empty())
      return problem;
    if (map.empty()) return "a usage map is empty";
    if (map[0] == 0) {
      if (map.size() < kUsageMapHeader) return "a usage map is shorter than its header";
      return Bitmap(At32(map, 1), map.substr(kUsageMapHeader));
    }
    if (map[0] != 1) return "a usage map is of no known type";
    const std::size_t bitsPerPage = (format_.pageSize - 4) * 8;
    for (std::size_t at = 1; at + 4 <= map.size(); at += 4) {
      const std::uint32_t mapPage = At32(map, at);
      if (mapPage == 0) continue;
      if (mapPage >= count()) return "a usage map names a page past the end of the file";
      const std::size_t first = (at - 1) / 4 * bitsPerPage;
      if (std::string problem = Bitmap(first, page(mapPage).substr(4)); !problem.empty())
        return problem;
    }
    return {};
  }

 private:
  std::string Bitmap(std::uint64_t first, std::string_view bits) const {
    for (std::size_t i = 0; i < bits.size() * 8; ++i) {
      if ((static_cast<unsigned char>(bits[i / 8]) >> (i % 8) & 1) && first + i >= count())
        return "a usage map marks a page past the end of the file";
    }
    return {};
  }

  std::string_view file_;
  const Format& format_;
};

}  // namespace

std::string JetFileDamage(std::string_view file) {
  constexpr std::size_t kVersionOffset = 0x14;
  if (file.size() < kVersionOffset + 1 || file[0] != 0 ||
      (file.substr(4, 15) != "Standard Jet DB" && file.substr(4, 15) != "Standard ACE DB")) {
    return kNotAnAccessDatabase;
  }
  const Format& format = file[kVersionOffset] == 0 ? kJet3 : kJet4;
  if (file.size() % format.pageSize != 0) return "the file ends inside a page";
  const Pages pages(file, format);
  // libmdb reads the catalog's table definition at page 2.
  if (pages.count() < 3 || pages.type(2) != kTableDefinitionPage)
    return "the catalog's table definition is missing";

  std::set<std::size_t> continuations;
  for (std::size_t n = 0; n < pages.count(); ++n) {
    if (pages.type(n) != kTableDefinitionPage) continue;
    const std::uint32_t next = pages.At32(pages.page(n), kTableDefinitionNext);
    if (next == 0) continue;
    if (next >= pages.count() || pages.type(next) != kTableDefinitionPage)
      return "a table definition continues on a page that is none";
    continuations.insert(next);
  }
  for (std::size_t n = 0; n < pages.count(); ++n) {
    if (pages.type(n) == kDataPage) {
      std::string_view row;
      const std::size_t rows = pages.At16(pages.page(n), format.rowCountOffset);
      for (std::size_t r = 0; r < rows; ++r) {
        if (std::string problem = pages.Row(n, r, row); !problem.empty()) return problem;
      }
    }
    if (pages.type(n) != kTableDefinitionPage || continuations.contains(n)) continue;
    for (std::size_t map : {format.usageMapOffset, format.usageMapOffset + 4}) {
      if (std::string problem = pages.UsageMap(pages.At32(pages.page(n), map)); !problem.empty())
        return problem;
    }
  }
  return {};
}

}  // namespace tavrin::platform
