// The tests' way from a Qt picture to the library's pixels, to compare what was read or drawn.
#pragma once

#include <QImage>

#include "tools/imgconv/bitmap_file.h"

namespace tavrin::imgconv {

inline Bitmap BitmapOf(const QImage& image) {
  Bitmap bitmap{image.width(), image.height(), {}};
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      bitmap.rgb.insert(bitmap.rgb.end(),
                        {std::uint8_t(qRed(p)), std::uint8_t(qGreen(p)), std::uint8_t(qBlue(p))});
    }
  }
  return bitmap;
}

}  // namespace tavrin::imgconv
