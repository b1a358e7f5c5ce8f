#include "tools/imgconv/metafile.h"

#include <algorithm>
#include <cstdint>

namespace tavrin::imgconv {
namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr int kUnitsPerInch = 96;
constexpr std::uint16_t kMemoryMetafile = 1;
constexpr std::uint16_t kHeaderWords = 9;
constexpr std::uint16_t kVersion3 = 0x0300;
constexpr std::uint16_t kSetWindowOrigin = 0x020B;
constexpr std::uint16_t kSetWindowExtent = 0x020C;
constexpr std::uint16_t kStretchDib = 0x0F43;
constexpr std::uint16_t kEndOfFile = 0x0000;
constexpr std::uint32_t kSourceCopy = 0x00CC0020;
constexpr std::uint16_t kRgbColours = 0;

void Put16(std::string& out, int value) { PutLittleEndian(out, std::uint32_t(value) & 0xFFFF, 2); }

// A record: its size in 16-bit words (the six bytes of size and function included), its
// function and its parameters, which are padded to whole words.
std::string Record(std::uint16_t function, std::string parameters) {
  if (parameters.size() % 2) parameters += '\0';
  std::string out;
  PutLittleEndian(out, std::uint32_t(3 + parameters.size() / 2), 4);
  Put16(out, function);
  return out + parameters;
}

// Points and sizes go y first.
std::string YX(int y, int x) {
  std::string out;
  Put16(out, y);
  Put16(out, x);
  return out;
}

std::string StretchBitmap(const Bitmap& bitmap) {
  std::string p;
  PutLittleEndian(p, kSourceCopy, 4);
  Put16(p, kRgbColours);
  p += YX(bitmap.height, bitmap.width);  // source size
  p += YX(0, 0);                         // source corner
  p += YX(bitmap.height, bitmap.width);  // destination size
  p += YX(0, 0);                         // destination corner
  return Record(kStretchDib, p + DeviceIndependentBitmap(bitmap));
}

std::string PlaceableHeader(const Bitmap& bitmap) {
  std::string out;
  PutLittleEndian(out, kPlaceableKey, 4);
  Put16(out, 0);  // no handle
  Put16(out, 0);  // bounding box: left, top, right, bottom
  Put16(out, 0);
  Put16(out, bitmap.width);
  Put16(out, bitmap.height);
  Put16(out, kUnitsPerInch);
  PutLittleEndian(out, 0, 4);
  std::uint16_t checksum = 0;
  for (std::size_t at = 0; at < out.size(); at += 2) {
    checksum ^= std::uint16_t(std::uint8_t(out[at]) | (std::uint8_t(out[at + 1]) << 8));
  }
  Put16(out, checksum);
  return out;
}

std::string MetafileHeader(std::size_t recordBytes, std::size_t largestRecordBytes) {
  std::string out;
  Put16(out, kMemoryMetafile);
  Put16(out, kHeaderWords);
  Put16(out, kVersion3);
  PutLittleEndian(out, std::uint32_t(kHeaderWords + recordBytes / 2), 4);
  Put16(out, 0);  // no objects
  PutLittleEndian(out, std::uint32_t(largestRecordBytes / 2), 4);
  Put16(out, 0);  // unused
  return out;
}

}  // namespace

std::string Metafile(const Bitmap& bitmap) {
  const std::string records[] = {Record(kSetWindowOrigin, YX(0, 0)),
                                 Record(kSetWindowExtent, YX(bitmap.height, bitmap.width)),
                                 StretchBitmap(bitmap), Record(kEndOfFile, {})};
  std::size_t total = 0, largest = 0;
  for (const std::string& r : records) {
    total += r.size();
    largest = std::max(largest, r.size());
  }
  std::string out = PlaceableHeader(bitmap) + MetafileHeader(total, largest);
  for (const std::string& r : records) out += r;
  return out;
}

}  // namespace tavrin::imgconv
