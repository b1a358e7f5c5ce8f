#include "tools/imgconv/metafile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "tools/imgconv/tests/bitmap_of_image.h"

namespace tavrin::imgconv {
namespace {

Bitmap Gradient(int width, int height) {
  Bitmap bitmap{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bitmap.rgb.insert(bitmap.rgb.end(),
                        {std::uint8_t(x * 255 / width), std::uint8_t(y * 255 / height), 7});
    }
  }
  return bitmap;
}

struct ReadBack {
  QString svg;
  QImage picture;
};

// libwmf's SVG converter draws the metafile: its stretched bitmap becomes an <image> of a PNG
// file written beside the SVG.
ReadBack ReadWithLibwmf(const std::string& metafile) {
  QTemporaryDir dir;
  QFile wmf(dir.filePath("picture.wmf"));
  wmf.open(QIODevice::WriteOnly);
  wmf.write(metafile.data(), qint64(metafile.size()));
  wmf.close();
  QProcess::execute(WMF2SVG, {"-o", dir.filePath("picture.svg"), wmf.fileName()});
  QFile svg(dir.filePath("picture.svg"));
  svg.open(QIODevice::ReadOnly);
  return {QString::fromUtf8(svg.readAll()), QImage(dir.filePath("picture-1.png"))};
}

// 76 is the size of a captured character; 5 leaves each row a padding byte, 1 the smallest.
TEST(Metafile, LibwmfDrawsTheSamePixelsOverThePicture) {
  for (const auto& [width, height] : {std::pair{76, 76}, {5, 3}, {1, 1}, {300, 17}}) {
    const Bitmap bitmap = Gradient(width, height);
    const ReadBack read = ReadWithLibwmf(Metafile(bitmap));
    const QString size = QStringLiteral("width=\"%1\" height=\"%2\"").arg(width).arg(height);
    EXPECT_TRUE(read.svg.contains("<svg " + size)) << read.svg.toStdString();
    EXPECT_TRUE(
        read.svg.contains(QRegularExpression(QStringLiteral("<image x=\"0\\.0+\" y=\"0\\.0+\" "
                                                            "width=\"%1\\.0+\" height=\"%2\\.0+\"")
                                                 .arg(width)
                                                 .arg(height))))
        << read.svg.toStdString();
    ASSERT_FALSE(read.picture.isNull()) << width << "x" << height;
    EXPECT_EQ(BitmapOf(read.picture), bitmap) << width << "x" << height;
  }
}

TEST(Metafile, HeadersDescribeTheFile) {
  const std::string file = Metafile(Gradient(76, 76));
  auto word = [&](std::size_t at) {
    return std::uint16_t(std::uint8_t(file[at]) | std::uint8_t(file[at + 1]) << 8);
  };
  std::uint16_t checksum = 0;
  for (std::size_t at = 0; at < 20; at += 2) checksum ^= word(at);
  EXPECT_EQ(word(20), checksum);
  EXPECT_EQ(word(14), 96);  // units per inch: the picture's pixels at 96 dots per inch
  const std::size_t words = word(28) | std::size_t(word(30)) << 16;
  EXPECT_EQ(words * 2, file.size() - 22);  // the size leaves the placeable header out
  EXPECT_EQ(file.substr(file.size() - 6), std::string("\3\0\0\0\0\0", 6));
}

}  // namespace
}  // namespace tavrin::imgconv
