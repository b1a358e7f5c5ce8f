#include "tools/imgconv/jpeg_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace tavrin::imgconv {
namespace {

// A dark red stroke across a white square, as a character picture has.
Bitmap Stroke(int size) {
  Bitmap bitmap{size, size, {}};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const bool ink = y >= size / 3 && y < size / 2;
      bitmap.rgb.insert(bitmap.rgb.end(),
                        {std::uint8_t(ink ? 160 : 255), std::uint8_t(ink ? 0 : 255),
                         std::uint8_t(ink ? 0 : 255)});
    }
  }
  return bitmap;
}

Bitmap Decode(const std::string& file) {
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(file.data()), file.size());
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  Bitmap bitmap{int(info.output_width), int(info.output_height), {}};
  bitmap.rgb.resize(std::size_t(bitmap.width) * bitmap.height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = bitmap.rgb.data() + std::size_t(info.output_scanline) * bitmap.width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return bitmap;
}

TEST(JpegFile, DecodesToThePictureItWasMadeOf) {
  const Bitmap original = Stroke(76);
  const std::optional<std::string> file = JpegFile(original);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->substr(0, 3), "\xFF\xD8\xFF");
  const Bitmap decoded = Decode(*file);
  ASSERT_EQ(decoded.width, 76);
  ASSERT_EQ(decoded.height, 76);
  int worst = 0;
  for (std::size_t i = 0; i < original.rgb.size(); ++i) {
    worst = std::max(worst, std::abs(int(original.rgb[i]) - int(decoded.rgb[i])));
  }
  // Ringing at the stroke's edges only; a lost colour or a shifted row is far beyond this.
  EXPECT_LT(worst, 48);
  EXPECT_LT(file->size(), original.rgb.size() / 4);
}

TEST(JpegFile, RefusesABitmapWithoutItsPixels) {
  Bitmap bitmap = Stroke(8);
  bitmap.rgb.pop_back();
  EXPECT_EQ(JpegFile(bitmap), std::nullopt);
  EXPECT_EQ(JpegFile(Bitmap{}), std::nullopt);
}

// JPEG sides stop at 65500: the library's error comes back as no file, the process lives on.
TEST(JpegFile, LibraryErrorIsNoFile) {
  Bitmap wide{70000, 1, std::vector<std::uint8_t>(70000 * 3, 255)};
  EXPECT_EQ(JpegFile(wide), std::nullopt);
}

}  // namespace
}  // namespace tavrin::imgconv
