#include "tools/imgconv/imgconv.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "ime/data_files.h"
#include "tools/imgconv/bitmap_file.h"
#include "tools/imgconv/jpeg_file.h"
#include "tools/imgconv/metafile.h"

namespace tavrin::imgconv {
namespace {

constexpr int kMetafileLimit = 32767;  // a metafile's coordinates are 16-bit

template <typename Encode>
int Convert(const char* source, const char* destination, Encode encode) {
  if (!source || !destination) return 0;
  // Read before the destination goes: the two may name the same file.
  const std::optional<std::string> bytes = ime::ReadFileBytes(source);
  std::error_code error;
  std::filesystem::remove(destination, error);
  if (!bytes) return 0;
  const std::optional<Bitmap> bitmap = ReadBitmap(*bytes);
  if (!bitmap) return 0;
  const std::optional<std::string> picture = encode(*bitmap);
  return picture && ime::WriteFileBytes(destination, *picture) ? 1 : 0;
}

}  // namespace
}  // namespace tavrin::imgconv

int BMPtoJPG(const char* bmpFile, const char* jpgFile) {
  using namespace tavrin::imgconv;
  return Convert(bmpFile, jpgFile, [](const Bitmap& bitmap) { return JpegFile(bitmap); });
}

int BMPtoWMF(const char* bmpFile, const char* wmfFile) {
  using namespace tavrin::imgconv;
  return Convert(bmpFile, wmfFile, [](const Bitmap& bitmap) -> std::optional<std::string> {
    if (bitmap.width > kMetafileLimit || bitmap.height > kMetafileLimit) return std::nullopt;
    return Metafile(bitmap);
  });
}
