#include "tools/glyphsnap/glyphsnap_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "ime/data_files.h"
#include "platform/fake/fake_platform.h"
#include "platform/fake/offscreen.h"
#include "tools/glyphsnap/glyph_page.h"

namespace tavrin::glyphsnap {
namespace {

using platform::Conversion;
using platform::ImageFormat;
using platform::fake::Call;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char16_t kOne[] = u"\u4E00";  // 一: one horizontal stroke
constexpr char16_t kNguoi[] = u"\U0002029B";

int DarkPixels(const QImage& picture) {
  int dark = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) dark += qGray(picture.pixel(x, y)) < 128;
  }
  return dark;
}

QImage Decoded(const ImageFormat& format) {
  return QImage::fromData(QByteArray(format.bytes.data(), qsizetype(format.bytes.size())));
}

std::vector<std::string> MimeTypes(const std::vector<ImageFormat>& formats) {
  std::vector<std::string> types;
  for (const ImageFormat& f : formats) types.push_back(f.mimeType);
  return types;
}

class Form1Test : public ::testing::Test {
 protected:
  Form1Test() : window_((platform::fake::OffscreenApplication(), fake_.platform())) {
    window_.show();
  }

  // What typing or pasting the text into the character box inserts.
  void Type(std::u16string_view text) {
    window_.TextBox1()->setFocus();
    QTest::sendKeyEvent(QTest::KeyAction::Click, window_.TextBox1(), Qt::Key_unknown,
                        QString::fromStdU16String(std::u16string(text)), Qt::NoModifier);
  }

  std::u16string Box() const { return window_.TextBox1()->text().toStdU16String(); }

  platform::fake::TemporaryWorkingDirectory directory_;
  platform::fake::FakePlatform fake_;
  Form1 window_;
};

TEST_F(Form1Test, CharacterBoxKeepsOneCharacterAndPreviewsIt) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"ab", u"a"}, {u"  xy", u"x"}, {std::u16string(kNguoi) + u"z", kNguoi},  // both halves kept
  };
  for (const auto& [typed, kept] : cases) {
    window_.TextBox1()->clear();
    Type(typed);
    EXPECT_EQ(Box(), kept);
    EXPECT_EQ(window_.PreviewPage(), PreviewPageOf(kInitialFont, u"", kept));
  }
}

TEST_F(Form1Test, SpacesLeaveThePreviewUnchanged) {
  Type(u"a");
  const std::u16string page = window_.PreviewPage();
  window_.TextBox1()->setText(QStringLiteral("   "));
  EXPECT_EQ(window_.PreviewPage(), page);
  EXPECT_EQ(Box(), u"   ");
}

TEST_F(Form1Test, ChosenColourGoesToText2AndThePage) {
  Type(u"a");
  EXPECT_EQ(window_.PreviewPage(), PreviewPageOf(kInitialFont, u"", u"a"));
  fake_.colorAnswers = {0x00FF0000};  // pure blue
  window_.Command6_Click();
  EXPECT_EQ(window_.TextColor(), 0x00FF0000u);
  EXPECT_EQ(window_.Text2()->text(), QStringLiteral("RGB:0000FF"));
  EXPECT_EQ(window_.Text2()->palette().color(QPalette::Text), QColor(Qt::blue));
  EXPECT_EQ(window_.PreviewPage(), PreviewPageOf(kInitialFont, u"0000FF", u"a"));
  window_.Command6_Click();  // the dialog starts from the colour chosen last
  EXPECT_THAT(fake_.calls({"ColorDialog"}),
              ElementsAre(Call("ColorDialog", 0), Call("ColorDialog", 0xFF0000)));
}

TEST_F(Form1Test, FontDialogSetsTheFontAndCancelGoesBackToLotusink) {
  Type(u"a");
  fake_.fontAnswers = {platform::FontChoice{u"DejaVu Serif", 20}, std::nullopt};
  window_.Command4_Click();
  EXPECT_EQ(window_.Text1()->text(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(window_.TextBox1()->font().family(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(window_.PreviewPage(), PreviewPageOf(u"DejaVu Serif", u"", u"a"));
  window_.Command4_Click();
  EXPECT_EQ(window_.Text1()->text(), QStringLiteral("Lotusink"));
  EXPECT_EQ(window_.TextBox1()->font().family(), QStringLiteral("Lotusink"));
  EXPECT_EQ(window_.PreviewPage(), PreviewPageOf(u"Lotusink", u"", u"a"));
  EXPECT_THAT(fake_.calls({"FontDialog"}).front(),
              Call("FontDialog", "Chon Font xuat ra chu Han", "Lotusink", "12.000000"));
}

// The captured area lies inside the preview, so the picture holds nothing of the window around it.
TEST_F(Form1Test, CapturedAreaIsThePreviewsOwn) {
  EXPECT_TRUE(window_.DHTMLEdit1()->geometry().contains(QRect(5, 5, 76, 76)));
  EXPECT_EQ(DarkPixels(window_.CapturePreview()), 0);
  Type(kOne);
  const QImage picture = window_.CapturePreview();
  EXPECT_EQ(picture.size(), QSize(76, 76));
  EXPECT_GT(DarkPixels(picture), 100);
}

TEST_F(Form1Test, ToBmpSavesTheFileAndPutsPngAndBmpOnTheClipboard) {
  Type(kOne);
  window_.Command1_Click();
  ASSERT_THAT(MimeTypes(fake_.image), ElementsAre("image/png", "image/bmp"));
  EXPECT_EQ(fake_.image[1].bytes, ime::ReadFileBytes("temp.bmp"));
  for (const ImageFormat& format : fake_.image) {
    const QImage picture = Decoded(format);
    EXPECT_EQ(picture.size(), QSize(76, 76)) << format.mimeType;
    EXPECT_GT(DarkPixels(picture), 100) << format.mimeType;
  }
  EXPECT_THAT(fake_.calls({"Message", "ConvertImage"}), IsEmpty());
}

TEST_F(Form1Test, ToJpgAndToWmfConvertTheBmpThroughTheLibrary) {
  struct Case {
    void (Form1::*click)();
    const char* procedure;
    const char* file;
    const char* mimeType;
  };
  for (const Case& c : {Case{&Form1::Command2_Click, "BMPtoJPG", "temp.jpg", "image/jpeg"},
                        Case{&Form1::Command3_Click, "BMPtoWMF", "temp.wmf", "image/x-wmf"}}) {
    fake_.clearCalls();
    Type(kOne);
    (window_.*c.click)();
    EXPECT_THAT(fake_.calls({"ConvertImage", "ClipboardImage"}),
                ElementsAre(Call("ConvertImage", "imgconv", c.procedure, "temp.bmp", c.file),
                            Call("ClipboardImage", std::string(c.mimeType) + " image/png")));
    ASSERT_EQ(fake_.image.size(), 2u);
    EXPECT_EQ(fake_.image[0].bytes, ime::ReadFileBytes(c.file));
    EXPECT_EQ(Decoded(fake_.image[1]).size(), QSize(76, 76));
  }
}

TEST_F(Form1Test, FailedConversionIsToldAndLeavesTheClipboard) {
  const std::pair<Conversion, std::string> cases[] = {
      {Conversion::LibraryMissing, "Không tìm thấy thư viện \"libimgconv.so\" để đổi hình."},
      {Conversion::ProcedureMissing, "Thư viện \"libimgconv.so\" không có BMPtoJPG."},
      {Conversion::Failed, "Không đổi được \"temp.bmp\" ra \"temp.jpg\"."},
  };
  Type(kOne);
  for (const auto& [conversion, message] : cases) {
    fake_.clearCalls();
    fake_.conversion = conversion;
    window_.Command2_Click();
    EXPECT_THAT(fake_.calls({"Message", "ClipboardImage"}),
                ElementsAre(Call("Message", message, "Glyphsnap", platform::Buttons::Ok,
                                 platform::Icon::Exclamation)));
  }
}

TEST_F(Form1Test, UnwritableBmpIsToldBeforeAnyConversion) {
  std::filesystem::create_directory("temp.bmp");
  Type(kOne);
  window_.Command3_Click();
  EXPECT_THAT(fake_.calls({"Message", "ConvertImage", "ClipboardImage"}),
              ElementsAre(Call("Message", "Không ghi được tệp \"temp.bmp\" vào thư mục này.",
                               "Glyphsnap", platform::Buttons::Ok, platform::Icon::Exclamation)));
}

TEST_F(Form1Test, BusyClipboardIsTold) {
  fake_.clipboardBusy = true;
  Type(kOne);
  window_.Command1_Click();
  EXPECT_THAT(fake_.calls({"Message"}),
              ElementsAre(Call("Message",
                               "Không đưa được hình vào Clipboard: chương trình khác đang giữ nó.",
                               "Glyphsnap", platform::Buttons::Ok, platform::Icon::Exclamation)));
}

TEST_F(Form1Test, QuickHelpShowsItsLines) {
  window_.Command5_Click();
  EXPECT_THAT(fake_.calls(), ElementsAre(Call("Message", QuickHelp(), "Glyphsnap",
                                              platform::Buttons::Ok, platform::Icon::None)));
  EXPECT_EQ(QuickHelp().substr(0, 27), u"Chỉ dẫn nhanh:\r\n- Chọn font");
}

TEST_F(Form1Test, ClickIntoThePreviewGivesTheFocusBackToTheBox) {
  Type(kOne);
  window_.Text1()->setFocus();
  auto* view = qobject_cast<QAbstractScrollArea*>(window_.DHTMLEdit1());
  ASSERT_NE(view, nullptr);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
  EXPECT_EQ(window_.focusWidget(), window_.TextBox1());
}

}  // namespace
}  // namespace tavrin::glyphsnap
