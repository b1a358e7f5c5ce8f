#include "tools/imgconv/bitmap_file.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "tools/imgconv/tests/bitmap_of_image.h"

namespace tavrin::imgconv {
namespace {

// A picture with every kind of pixel a character picture has: background, strokes, colour.
QImage Sample(QImage::Format format) {
  QImage image(7, 5, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      image.setPixel(x, y,
                     (x + y) % 3 == 0 ? qRgb(0, 0, 0)
                     : x == 2         ? qRgb(30, 60, 250)
                                      : qRgb(255, 255, 255));
    }
  }
  return format == QImage::Format_RGB32 ? image : image.convertToFormat(format);
}

std::string BmpFile(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes.toStdString();
}

class ReadBitmapTest : public ::testing::TestWithParam<QImage::Format> {};

// The kinds Qt's BMP writer makes of each format: 1 and 8 bits with a colour table, 24 and 32.
TEST_P(ReadBitmapTest, ReadsWhatQtSaved) {
  const QImage image = Sample(GetParam());
  EXPECT_EQ(ReadBitmap(BmpFile(image)), BitmapOf(image.convertToFormat(QImage::Format_RGB32)));
}

INSTANTIATE_TEST_SUITE_P(Formats, ReadBitmapTest,
                         ::testing::Values(QImage::Format_Mono, QImage::Format_Indexed8,
                                           QImage::Format_RGB32, QImage::Format_ARGB32,
                                           QImage::Format_RGB888));

void Put32(std::string& file, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) file[at + i] = char((value >> (8 * i)) & 0xFF);
}

// A 24-bit file turned top-down: the height negative and the rows in reading order.
TEST(ReadBitmap, ReadsRowsTopDown) {
  const QImage image = Sample(QImage::Format_RGB888);
  std::string file = BmpFile(image);
  const std::size_t pixelsAt = 54, stride = 24;  // 7 * 3 bytes padded to 4
  ASSERT_EQ(file.size(), pixelsAt + stride * 5);
  std::string rows = file.substr(pixelsAt);
  for (int y = 0; y < 5; ++y)
    file.replace(pixelsAt + y * stride, stride, rows, (4 - y) * stride, stride);
  Put32(file, 22, std::uint32_t(-5));
  EXPECT_EQ(ReadBitmap(file), BitmapOf(image));
}

// What was written as a device-independent bitmap reads back behind a file header.
TEST(DeviceIndependentBitmap, ReadsBackAsBmpFile) {
  const Bitmap bitmap = BitmapOf(Sample(QImage::Format_RGB32));
  const std::string dib = DeviceIndependentBitmap(bitmap);
  std::string file = "BM";
  PutLittleEndian(file, std::uint32_t(14 + dib.size()), 4);
  PutLittleEndian(file, 0, 4);
  PutLittleEndian(file, 14 + 40, 4);
  EXPECT_EQ(ReadBitmap(file + dib), bitmap);
}

TEST(ReadBitmap, RefusesWhatItCannotRead) {
  const std::string good = BmpFile(Sample(QImage::Format_RGB888));
  auto with = [&](std::size_t at, std::uint32_t value) {
    std::string file = good;
    Put32(file, at, value);
    return file;
  };
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"no BM", "XY" + good.substr(2)},
      {"cut short", good.substr(0, good.size() - 1)},
      {"header cut", good.substr(0, 30)},
      {"run-length compressed", with(30, 1)},
      {"16 bits", with(28, 16)},
      {"no width", with(18, 0)},
      {"negative width", with(18, std::uint32_t(-7))},
      {"no height", with(22, 0)},
      {"too many pixels", with(18, 1u << 25)},
      {"pixels beyond the end", with(10, std::uint32_t(good.size()))},
      {"short info header", with(14, 12)},
  };
  for (const auto& [what, file] : cases) EXPECT_EQ(ReadBitmap(file), std::nullopt) << what;
}

}  // namespace
}  // namespace tavrin::imgconv
