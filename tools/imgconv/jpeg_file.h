// JPEG pictures through libjpeg-turbo.
#pragma once

#include <optional>
#include <string>

#include "tools/imgconv/bitmap_file.h"

namespace tavrin::imgconv {

// Quality 90 without colour subsampling keeps the thin strokes of a character and its colour
// edges sharp; a picture of a character is small either way.
inline constexpr int kJpegQuality = 90;

// The JPEG file of the bitmap; nothing when the library refuses it.
std::optional<std::string> JpegFile(const Bitmap& bitmap, int quality = kJpegQuality);

}  // namespace tavrin::imgconv
