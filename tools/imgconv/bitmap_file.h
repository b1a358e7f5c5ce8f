// Pictures in the BMP file format: reading what a program saved, and the device-independent
// bitmap (the BMP file without its 14-byte file header) that a metafile carries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::imgconv {

// Pixels as red, green, blue bytes, rows from the top.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3
  bool operator==(const Bitmap&) const = default;
};

// The uncompressed kinds programs write: 1, 4 and 8 bits through a colour table, 24 bits, and
// 32 bits plain or with colour masks; rows bottom-up or top-down. Nothing for anything else,
// for a file cut short and for sizes beyond kMaxPixels.
std::optional<Bitmap> ReadBitmap(std::string_view file);

inline constexpr std::int64_t kMaxPixels = 1 << 26;

// Appends value as size little-endian bytes, the order of every number in these formats.
void PutLittleEndian(std::string& out, std::uint32_t value, int size);

// A 40-byte information header followed by 24-bit rows bottom-up, each padded to 4 bytes.
std::string DeviceIndependentBitmap(const Bitmap& bitmap);

}  // namespace tavrin::imgconv
