// Glyphsnap's window Form1: one character drawn large in a chosen font and colour in an HTML
// preview, captured to a BMP, JPG or WMF picture on the clipboard. The picture is rendered from
// the preview widget itself, never read off the screen, so a window over it cannot spoil it.
#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/html_view.h"
#include "platform/platform.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrin::glyphsnap {

inline constexpr char kConversionLibrary[] = "imgconv";

class Form1 : public QWidget {
  Q_OBJECT

 public:
  explicit Form1(const platform::Platform& platform);

  // The buttons' commands.
  void Command1_Click();  // "To BMP"
  void Command2_Click();  // "To JPG"
  void Command3_Click();  // "To WMF"
  void Command4_Click();  // the font dialog
  void Command5_Click();  // "?"
  void Command6_Click();  // the colour dialog

  // 76 x 76 pixels of the window from (5, 5): the top left of the preview.
  QImage CapturePreview();

  std::uint32_t TextColor() const { return TextColor_; }
  const std::u16string& TextColorHtml() const { return TextColorHtml_; }
  const std::u16string& PreviewPage() const { return PreviewPage_; }
  QLineEdit* TextBox1() const { return textBox1_; }
  QLineEdit* Text1() const { return text1_; }
  QLineEdit* Text2() const { return text2_; }
  QWidget* DHTMLEdit1() const { return dhtmlEdit1_->widget(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void BuildControls();
  void BuildPreview();
  QPushButton* Button(const QString& caption, QRect place, void (Form1::*command)());
  void TextBox1_Change();
  // The captured picture as the BMP file saved and as PNG.
  struct Capture {
    std::string bmp;
    std::string png;
  };
  // Steps shared by the three picture buttons: the preview captured and saved as "temp.bmp".
  // Nothing when the file cannot be written (said in a message).
  std::optional<Capture> CaptureToBmp();
  // "To JPG" and "To WMF": the library's procedure makes the file, which goes to the clipboard
  // as mimeType with the captured picture as PNG beside it.
  void ToConvertedPicture(std::string_view procedure, std::string_view file,
                          std::string_view mimeType);
  void ToClipboard(std::vector<platform::ImageFormat> formats);
  void tell(std::u16string_view text);

  platform::Platform platform_;
  std::uint32_t TextColor_ = 0;
  std::u16string TextColorHtml_;
  std::u16string PreviewPage_;

  platform::HtmlView* dhtmlEdit1_ = nullptr;
  QLabel* picture1_ = nullptr;
  QLineEdit* textBox1_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QLineEdit* text2_ = nullptr;
};

}  // namespace tavrin::glyphsnap
