#include "tools/imgconv/bitmap_file.h"

#include <array>
#include <bit>
#include <cstdlib>

namespace tavrin::imgconv {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPlainRgb = 0;
constexpr std::uint32_t kColourMasks = 3;
constexpr std::uint32_t kColourMasksWithAlpha = 6;

std::uint32_t Le(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | std::uint8_t(bytes[at + i]);
  return value;
}

// One colour channel of a 32-bit pixel under its mask, scaled to 8 bits.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  explicit Channel(std::uint32_t m)
      : mask(m), shift(m ? std::countr_zero(m) : 0), bits(std::popcount(m)) {}
  std::uint8_t of(std::uint32_t pixel) const {
    if (bits == 0) return 0;
    const std::uint32_t v = (pixel & mask) >> shift;
    return std::uint8_t(bits >= 8 ? v >> (bits - 8) : v * 255 / ((1u << bits) - 1));
  }
};

struct Layout {
  int width = 0, height = 0;
  bool topDown = false;
  int bitCount = 0;
  std::size_t pixelsAt = 0;
  std::size_t stride = 0;
  std::vector<std::array<std::uint8_t, 3>> palette;  // red, green, blue
  std::array<Channel, 3> masks{Channel(0xFF0000), Channel(0xFF00), Channel(0xFF)};
};

bool ReadMasks(std::string_view file, std::size_t at, Layout& layout) {
  if (file.size() < at + 12) return false;
  layout.masks = {Channel(Le(file, at, 4)), Channel(Le(file, at + 4, 4)),
                  Channel(Le(file, at + 8, 4))};
  return true;
}

bool ReadPalette(std::string_view file, std::size_t at, std::uint32_t used, Layout& layout) {
  const std::uint32_t full = 1u << layout.bitCount;
  const std::uint32_t count = used == 0 || used > full ? full : used;
  if (file.size() < at + std::size_t(count) * 4) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t e = at + std::size_t(i) * 4;
    layout.palette.push_back(
        {std::uint8_t(file[e + 2]), std::uint8_t(file[e + 1]), std::uint8_t(file[e])});
  }
  return true;
}

std::optional<Layout> ReadLayout(std::string_view file) {
  if (file.size() < kFileHeaderSize + kInfoHeaderSize || file.substr(0, 2) != "BM") return {};
  const std::uint32_t headerSize = Le(file, 14, 4);
  if (headerSize < kInfoHeaderSize || file.size() < kFileHeaderSize + headerSize) return {};
  Layout layout;
  const std::int32_t width = std::int32_t(Le(file, 18, 4));
  const std::int32_t height = std::int32_t(Le(file, 22, 4));
  layout.bitCount = int(Le(file, 28, 2));
  const std::uint32_t compression = Le(file, 30, 4);
  if (width <= 0 || height == 0 || height == INT32_MIN) return {};
  layout.width = width;
  layout.height = std::abs(height);
  layout.topDown = height < 0;
  if (std::int64_t(layout.width) * layout.height > kMaxPixels) return {};

  const std::size_t afterHeader = kFileHeaderSize + headerSize;
  const int bits = layout.bitCount;
  if (compression == kPlainRgb && (bits == 1 || bits == 4 || bits == 8)) {
    if (!ReadPalette(file, afterHeader, Le(file, 46, 4), layout)) return {};
  } else if ((compression == kColourMasks || compression == kColourMasksWithAlpha) && bits == 32) {
    // A 40-byte header leaves the masks to follow it; longer headers hold them.
    if (!ReadMasks(file, headerSize == kInfoHeaderSize ? afterHeader : kFileHeaderSize + 40,
                   layout))
      return {};
  } else if (compression != kPlainRgb || (bits != 24 && bits != 32)) {
    return {};
  }
  layout.pixelsAt = Le(file, 10, 4);
  layout.stride = (std::size_t(layout.width) * bits + 31) / 32 * 4;
  if (layout.pixelsAt > file.size() ||
      (file.size() - layout.pixelsAt) / layout.stride < std::size_t(layout.height))
    return {};
  return layout;
}

std::array<std::uint8_t, 3> PixelOf(std::string_view row, int x, const Layout& layout) {
  switch (layout.bitCount) {
    case 1:
    case 4:
    case 8: {
      const int bits = layout.bitCount;
      const std::uint8_t byte = std::uint8_t(row[std::size_t(x) * bits / 8]);
      const int shift = 8 - bits - (x * bits) % 8;
      const std::size_t index = (byte >> shift) & ((1u << bits) - 1);
      // An index beyond a short colour table reads as black, as viewers draw it.
      return index < layout.palette.size() ? layout.palette[index]
                                           : std::array<std::uint8_t, 3>{0, 0, 0};
    }
    case 24: {
      const std::size_t at = std::size_t(x) * 3;
      return {std::uint8_t(row[at + 2]), std::uint8_t(row[at + 1]), std::uint8_t(row[at])};
    }
    default: {
      const std::uint32_t pixel = Le(row, std::size_t(x) * 4, 4);
      return {layout.masks[0].of(pixel), layout.masks[1].of(pixel), layout.masks[2].of(pixel)};
    }
  }
}

}  // namespace

std::optional<Bitmap> ReadBitmap(std::string_view file) {
  const std::optional<Layout> layout = ReadLayout(file);
  if (!layout) return std::nullopt;
  Bitmap bitmap{layout->width, layout->height, {}};
  bitmap.rgb.reserve(std::size_t(bitmap.width) * bitmap.height * 3);
  for (int y = 0; y < bitmap.height; ++y) {
    const int stored = layout->topDown ? y : bitmap.height - 1 - y;
    const std::string_view row =
        file.substr(layout->pixelsAt + std::size_t(stored) * layout->stride, layout->stride);
    for (int x = 0; x < bitmap.width; ++x) {
      for (std::uint8_t channel : PixelOf(row, x, *layout)) bitmap.rgb.push_back(channel);
    }
  }
  return bitmap;
}

void PutLittleEndian(std::string& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out += char((value >> (8 * i)) & 0xFF);
}

std::string DeviceIndependentBitmap(const Bitmap& bitmap) {
  const std::size_t stride = (std::size_t(bitmap.width) * 3 + 3) / 4 * 4;
  std::string out;
  out.reserve(kInfoHeaderSize + stride * bitmap.height);
  PutLittleEndian(out, kInfoHeaderSize, 4);
  PutLittleEndian(out, std::uint32_t(bitmap.width), 4);
  PutLittleEndian(out, std::uint32_t(bitmap.height), 4);  // positive: rows from the bottom
  PutLittleEndian(out, 1, 2);                             // planes
  PutLittleEndian(out, 24, 2);
  PutLittleEndian(out, kPlainRgb, 4);
  PutLittleEndian(out, std::uint32_t(stride * bitmap.height), 4);
  PutLittleEndian(out, 3780, 4);  // 96 dots per inch, in dots per metre
  PutLittleEndian(out, 3780, 4);
  PutLittleEndian(out, 0, 4);  // colours used: none, there is no table
  PutLittleEndian(out, 0, 4);
  for (int y = bitmap.height - 1; y >= 0; --y) {
    const std::size_t rowAt = std::size_t(y) * bitmap.width * 3;
    for (int x = 0; x < bitmap.width; ++x) {
      const std::size_t at = rowAt + std::size_t(x) * 3;
      out += char(bitmap.rgb[at + 2]);
      out += char(bitmap.rgb[at + 1]);
      out += char(bitmap.rgb[at]);
    }
    out.append(stride - std::size_t(bitmap.width) * 3, '\0');
  }
  return out;
}

}  // namespace tavrin::imgconv
