#include "tools/imgconv/imgconv.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The library as the program finds it: by its name in the program directory.
class ImgconvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library_ = dlopen(TAVRIN_PROGRAM_DIR "/libimgconv.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << dlerror();
    toJpg_ = reinterpret_cast<ImageConversionProc>(dlsym(library_, "BMPtoJPG"));
    toWmf_ = reinterpret_cast<ImageConversionProc>(dlsym(library_, "BMPtoWMF"));
    ASSERT_TRUE(toJpg_ && toWmf_);
    // A black bar on white, 76 pixels square as the program captures.
    QImage picture(76, 76, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(10, 30, 56, 12, Qt::black);
    picture_ = picture;
    ASSERT_TRUE(picture.save(path("temp.bmp"), "BMP"));
  }
  void TearDown() override {
    if (library_) dlclose(library_);
  }

  std::string name(const char* file) { return path(file).toStdString(); }
  QString path(const char* file) { return dir_.filePath(QString::fromLatin1(file)); }

  QTemporaryDir dir_;
  void* library_ = nullptr;
  ImageConversionProc toJpg_ = nullptr;
  ImageConversionProc toWmf_ = nullptr;
  QImage picture_;
};

TEST_F(ImgconvTest, JpgHoldsThePicture) {
  ASSERT_EQ(toJpg_(name("temp.bmp").c_str(), name("temp.jpg").c_str()), 1);
  const QImage jpg(path("temp.jpg"), "JPG");
  ASSERT_EQ(jpg.size(), QSize(76, 76));
  EXPECT_LT(qGray(jpg.pixel(38, 36)), 40);
  EXPECT_GT(qGray(jpg.pixel(38, 10)), 215);
}

TEST_F(ImgconvTest, WmfHoldsThePicture) {
  ASSERT_EQ(toWmf_(name("temp.bmp").c_str(), name("temp.wmf").c_str()), 1);
  ASSERT_EQ(QProcess::execute(WMF2SVG, {"-o", path("temp.svg"), path("temp.wmf")}), 0);
  const QImage drawn(path("temp-1.png"));
  EXPECT_EQ(drawn.convertToFormat(QImage::Format_RGB32), picture_);
}

// The source is read before the destination is cleared: one name for both loses no picture.
TEST_F(ImgconvTest, SourceAsDestinationIsConverted) {
  ASSERT_EQ(toJpg_(name("temp.bmp").c_str(), name("temp.bmp").c_str()), 1);
  EXPECT_EQ(QImage(path("temp.bmp"), "JPG").size(), QSize(76, 76));
}

// A failed call leaves no picture behind, so an earlier one is never taken for its result.
TEST_F(ImgconvTest, FailureReturnsZeroAndLeavesNoDestination) {
  QFile(path("not.bmp")).open(QIODevice::WriteOnly);
  for (ImageConversionProc convert : {toJpg_, toWmf_}) {
    for (const char* source : {"missing.bmp", "not.bmp"}) {
      QFile stale(path("out"));
      ASSERT_TRUE(stale.open(QIODevice::WriteOnly) && stale.write("old") == 3);
      stale.close();
      EXPECT_EQ(convert(name(source).c_str(), name("out").c_str()), 0) << source;
      EXPECT_FALSE(QFile::exists(path("out"))) << source;
    }
    EXPECT_EQ(convert(name("temp.bmp").c_str(), name("no/such/dir/out").c_str()), 0);
    EXPECT_EQ(convert(nullptr, name("out").c_str()), 0);
  }
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files),
            QStringList({"not.bmp", "temp.bmp"}));  // no temporary file left either
}

}  // namespace
