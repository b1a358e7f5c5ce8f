#include "platform/chm/chm_check.h"

#include <cstdint>
#include <vector>

namespace tavrin::platform {
namespace {

constexpr std::size_t kItsfMinimum = 0x58;  // version 2; version 3 adds the content offset
constexpr std::size_t kItspHeader = 0x54;
// Compilers write 4096 or 8192; anything past this is a damaged header, not a bigger page.
constexpr std::uint64_t kLargestChunk = 1u << 16;
constexpr std::uint64_t kSmallestChunk = 0x20;
constexpr std::size_t kListingNext = 16;  // of a "PMGL" chunk: the next listing chunk, or -1

std::uint64_t Le(std::string_view bytes, std::size_t at, int size) {
  std::uint64_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// A variable-length number of a listing entry: 7 bits a byte, high bit set on all but the last.
bool ReadEncInt(std::string_view bytes, std::size_t& at, std::uint64_t& value) {
  value = 0;
  for (int n = 0; n < 9 && at < bytes.size(); ++n) {
    const auto byte = static_cast<unsigned char>(bytes[at++]);
    value = value << 7 | (byte & 0x7f);
    if ((byte & 0x80) == 0) return true;
  }
  return false;
}

// Where the description of the compressed section lies in the uncompressed section.
struct Description {
  std::uint64_t offset = 0, length = 0;
  bool found = false;
};
struct CompressedSection {
  Description control, reset;
};

bool IsControlData(std::string_view name) {
  return name == "::DataSpace/Storage/MSCompressed/ControlData";
}
bool IsResetTable(std::string_view name) {
  return name.starts_with("::DataSpace/Storage/MSCompressed/Transform/") &&
         name.ends_with("/InstanceData/ResetTable");
}

// The entries of a listing chunk: name, section, offset and length, each inside the chunk.
// chm_open reads the description of the compressed section before its reader of that section
// is ready: stored anywhere but in the uncompressed section, it crashes it.
std::string ListingDamage(std::string_view listing, CompressedSection& section) {
  constexpr std::size_t kListingHeader = 20;
  const std::size_t end = listing.size() - Le(listing, 4, 4);
  for (std::size_t at = kListingHeader; at < end;) {
    std::uint64_t nameLength = 0, space = 0, offset = 0, length = 0;
    if (!ReadEncInt(listing, at, nameLength) || nameLength > end - at)
      return "its directory holds an entry that runs past its chunk";
    const std::string_view name = listing.substr(at, nameLength);
    at += nameLength;
    if (!ReadEncInt(listing, at, space) || !ReadEncInt(listing, at, offset) ||
        !ReadEncInt(listing, at, length) || at > end)
      return "its directory holds an entry that runs past its chunk";
    if (!IsControlData(name) && !IsResetTable(name)) continue;
    if (space != 0) return "its compressed section's description is itself compressed";
    (IsControlData(name) ? section.control : section.reset) = {offset, length, true};
  }
  return {};
}

// chm_open divides by the window size and allocates blocks of the size the description gives.
std::string DescriptionDamage(std::string_view file, std::uint64_t content,
                              const CompressedSection& section) {
  if (!section.control.found && !section.reset.found) return {};
  constexpr std::uint64_t kControlSize = 0x1c, kResetSize = 0x28;
  const auto bytes = [&](const Description& d, std::uint64_t size) -> std::string_view {
    if (!d.found || d.length < size || content > file.size() || d.offset > file.size() - content ||
        size > file.size() - content - d.offset)
      return {};
    return file.substr(content + d.offset, size);
  };
  const std::string_view control = bytes(section.control, kControlSize);
  const std::string_view reset = bytes(section.reset, kResetSize);
  if (control.empty() || reset.empty() || control.substr(4, 4) != "LZXC")
    return "its compressed section's description is cut or missing";
  const std::uint64_t scale = Le(control, 8, 4) == 2 ? 0x8000 : 1;
  const std::uint64_t resetInterval = Le(control, 12, 4) * scale;
  const std::uint64_t window = Le(control, 16, 4) * scale;
  const std::uint64_t blockLength = Le(reset, 0x20, 8);
  const bool windowSane =
      window >= (1u << 15) && window <= (1u << 21) && (window & (window - 1)) == 0;
  if (!windowSane || blockLength == 0 || blockLength > (1u << 20) ||
      resetInterval / (window / 2) * Le(control, 20, 4) == 0)
    return "its compressed section has block or window sizes of zero or of no sane size";
  return {};
}

}  // namespace

std::string ChmFileDamage(std::string_view file) {
  if (file.size() < kItsfMinimum || file.substr(0, 4) != "ITSF") return "not a compiled help file";
  const std::uint64_t version = Le(file, 4, 4);
  if (version != 2 && version != 3) return "a compiled help file of an unknown version";
  const std::uint64_t dirOffset = Le(file, 0x48, 8), dirLength = Le(file, 0x50, 8);
  if (dirOffset > file.size() || dirLength > file.size() - dirOffset || dirLength < kItspHeader)
    return "its directory lies outside the file";
  if (version == 3 && (file.size() < 0x60 || Le(file, 0x58, 8) > file.size()))
    return "its content lies outside the file";

  const std::string_view dir = file.substr(dirOffset, dirLength);
  if (dir.substr(0, 4) != "ITSP") return "its directory has no header";
  const std::uint64_t headerLength = Le(dir, 8, 4), chunk = Le(dir, 0x10, 4);
  const std::uint64_t chunks = Le(dir, 0x2c, 4);
  if (headerLength < kItspHeader || headerLength > dir.size()) return "its directory header is cut";
  if (chunk < kSmallestChunk || chunk > kLargestChunk)
    return "its directory chunks are of no sane size";
  if (chunks > (dir.size() - headerLength) / chunk) return "its directory chunks run past the file";

  const auto head = static_cast<std::int32_t>(Le(dir, 0x20, 4));
  const auto root = static_cast<std::int32_t>(Le(dir, 0x1c, 4));
  if (head < 0 || static_cast<std::uint64_t>(head) >= chunks ||
      (root != -1 && (root < 0 || static_cast<std::uint64_t>(root) >= chunks)))
    return "its directory names a chunk it does not have";
  std::vector<bool> seen(chunks, false);
  CompressedSection section;
  for (std::int32_t n = head; n != -1;) {
    if (n < 0 || static_cast<std::uint64_t>(n) >= chunks || seen[n])
      return "its directory's chain of chunks loops or leaves the directory";
    seen[n] = true;
    const std::string_view listing = dir.substr(headerLength + n * chunk, chunk);
    if (listing.substr(0, 4) != "PMGL" || Le(listing, 4, 4) > chunk)
      return "its directory holds a damaged listing chunk";
    if (std::string damage = ListingDamage(listing, section); !damage.empty()) return damage;
    n = static_cast<std::int32_t>(Le(listing, kListingNext, 4));
  }
  const std::uint64_t content = version == 3 ? Le(file, 0x58, 8) : dirOffset + dirLength;
  return DescriptionDamage(file, content, section);
}

}  // namespace tavrin::platform
