// libimgconv.so: the picture conversions Glyphsnap loads by name at run time. File names are 8-bit
// text as the file system takes them. Each call writes its destination through a temporary name
// renamed into place, so a failed call leaves no half picture and no earlier picture is mistaken
// for its result: it removes the destination first.
#pragma once

#define IMGCONV_EXPORT extern "C" __attribute__((visibility("default")))

// 1 when the destination holds the BMP file's picture, 0 when the source is no BMP file this
// library reads or the destination cannot be written.
IMGCONV_EXPORT int BMPtoJPG(const char* bmpFile, const char* jpgFile);
IMGCONV_EXPORT int BMPtoWMF(const char* bmpFile, const char* wmfFile);

using ImageConversionProc = int (*)(const char* source, const char* destination);
