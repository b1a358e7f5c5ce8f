// A Windows metafile that draws one bitmap: what word processors paste as a WMF picture.
#pragma once

#include <string>

#include "tools/imgconv/bitmap_file.h"

namespace tavrin::imgconv {

// The picture at 96 dots per inch: a placeable header giving its size, the metafile header, a
// record that stretches the bitmap (as a device-independent bitmap) onto the picture's whole
// area, and the end record. The bitmap is at most 32767 pixels each way.
std::string Metafile(const Bitmap& bitmap);

}  // namespace tavrin::imgconv
