#include "tools/glyphsnap/glyphsnap_window.h"

#include <QAbstractScrollArea>
#include <QBuffer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "ime/data_files.h"
#include "platform/fonts/legacy_fonts.h"
#include "text/u16.h"
#include "tools/glyphsnap/glyph_page.h"

namespace tavrin::glyphsnap {
namespace {

constexpr char16_t kCaption[] = u"Font to Image on Clipboard";
constexpr char16_t kFontDialogTitle[] = u"Chon Font xuat ra chu Han";
constexpr double kFontDialogSize = 12;
constexpr char kBmpFile[] = "temp.bmp";
constexpr QRect kCaptured(5, 5, 76, 76);

// Places are given in twips, 15 to a pixel at 96 dots per inch.
QRect Twips(int left, int top, int width, int height) {
  return QRect(left / 15, top / 15, width / 15, height / 15);
}

QString Q(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

QFont CaptionFont() {
  QFont font(QStringLiteral("Tcvnssfont"));
  font.setPointSizeF(8.25);
  return font;
}

std::string FileBytes(const QImage& picture, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, format);
  return bytes.toStdString();
}

// The program's icon and its fixed picture: the character 字 (a written character) on the
// suite's dark teal.
QPixmap CharacterMark(int size) {
  QPixmap mark(size, size);
  mark.fill(Qt::transparent);
  QPainter p(&mark);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0x00, 0x44, 0x66));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
  QFont font(QStringLiteral("Lotusink"));
  font.setPixelSize(size * 3 / 4);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("\u5B57"));
  return mark;
}

}  // namespace

Form1::Form1(const platform::Platform& platform)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      platform_(platform) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(Q(kCaption));
  setWindowIcon(QIcon(CharacterMark(32)));
  // The window's size is its client area, so every control shows whole.
  setFixedSize(5565 / 15, 2460 / 15);
  move(1230 / 15, 1185 / 15);
  BuildPreview();
  BuildControls();
}

void Form1::BuildPreview() {
  dhtmlEdit1_ = platform_.htmlViews.create(this);
  QWidget* view = dhtmlEdit1_->widget();
  view->setObjectName(QStringLiteral("DHTMLEdit1"));
  view->setGeometry(Twips(-60, -150, 1485, 1515));
  // A frame or a scroll bar of the view would be part of the picture.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(view)) {
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->installEventFilter(this);
  }
  view->setFocusPolicy(Qt::NoFocus);
  view->installEventFilter(this);
}

QPushButton* Form1::Button(const QString& caption, QRect place, void (Form1::*command)()) {
  auto* button = new QPushButton(caption, this);
  button->setGeometry(place);
  button->setFont(CaptionFont());
  connect(button, &QPushButton::clicked, this, command);
  return button;
}

void Form1::BuildControls() {
  auto* label3 = new QLabel(platform::Tcvn3Caption(u"Preview (xem trước)"), this);
  // As wide as the preview it names, so that its text fits in its two lines.
  label3->setGeometry(Twips(0, 1440, 1470, 465));
  label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label3->setWordWrap(true);
  label3->setFont(CaptionFont());

  auto* picture2 = new QLabel(this);
  picture2->setGeometry(Twips(90, 1920, 1605, 525));
  picture2->setPixmap(CharacterMark(picture2->height()));

  auto* label1 = new QLabel(
      platform::Tcvn3Caption(u"Đánh hoặc copy ký tự cần đổi ra hình vẽ vào ô này (chỉ 1 kí tự):"),
      this);
  label1->setGeometry(Twips(1800, 90, 1935, 765));
  label1->setWordWrap(true);
  label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label1->setFont(CaptionFont());

  textBox1_ = new QLineEdit(this);
  textBox1_->setObjectName(QStringLiteral("TextBox1"));
  textBox1_->setGeometry(Twips(3930, 150, 975, 495));
  QFont boxFont(Q(kInitialFont));
  boxFont.setPointSize(14);
  textBox1_->setFont(boxFont);
  connect(textBox1_, &QLineEdit::textChanged, this, [this] { TextBox1_Change(); });

  QPushButton* command5 =
      Button(QStringLiteral("?"), Twips(5100, 120, 345, 345), &Form1::Command5_Click);
  QFont help(QStringLiteral("MS Sans Serif"));
  help.setPointSizeF(8.25);
  help.setBold(true);
  command5->setFont(help);

  Button(platform::Tcvn3Caption(u"Chọn Font xuất ra"), Twips(1950, 990, 1455, 345),
         &Form1::Command4_Click);
  text1_ = new QLineEdit(Q(kInitialFont), this);
  text1_->setGeometry(Twips(3480, 990, 1965, 345));

  Button(platform::Tcvn3Caption(u"Chọn màu chữ"), Twips(1950, 1410, 1455, 345),
         &Form1::Command6_Click);
  text2_ = new QLineEdit(QStringLiteral("#000000"), this);
  text2_->setGeometry(Twips(3480, 1410, 1125, 315));

  Button(QStringLiteral("To JPG"), Twips(1770, 1950, 1035, 345), &Form1::Command2_Click);
  Button(QStringLiteral("To BMP"), Twips(3060, 1950, 1035, 345), &Form1::Command1_Click);
  Button(QStringLiteral("To WMF"), Twips(4380, 1950, 1035, 345), &Form1::Command3_Click);

  picture1_ = new QLabel(this);
  picture1_->setGeometry(Twips(1260, 2130, 465, 345));
  picture1_->hide();
}

// The frame of the preview: Line1 down its right side, Line2 along its bottom.
void Form1::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(palette().color(QPalette::WindowText));
  p.drawLine(1470 / 15, -30 / 15, 1470 / 15, 1410 / 15);
  p.drawLine(0, 1410 / 15, 1470 / 15, 1410 / 15);
}

// A click into the preview hands the focus back to the character box, and selects nothing
// there: a selection would be drawn into the picture.
bool Form1::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      textBox1_->setFocus(Qt::MouseFocusReason);
      return true;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      return true;
    default:
      return false;
  }
}

void Form1::TextBox1_Change() {
  const std::u16string text = textBox1_->text().toStdU16String();
  const std::optional<std::u16string> character = FirstCharacter(text);
  if (!character) return;
  if (*character != text) {
    textBox1_->setText(Q(*character));  // changes the box again, which shows the preview
    return;
  }
  PreviewPage_ = PreviewPageOf(text1_->text().toStdU16String(), TextColorHtml_, *character);
  dhtmlEdit1_->write(PreviewPage_);
}

void Form1::Command4_Click() {
  const std::optional<platform::FontChoice> choice =
      platform_.dialogs.chooseFont(kFontDialogTitle, {kInitialFont, kFontDialogSize});
  const QString name = Q(choice ? choice->name : std::u16string(kInitialFont));
  text1_->setText(name);
  QFont boxFont = textBox1_->font();
  boxFont.setFamily(name);
  textBox1_->setFont(boxFont);
  TextBox1_Change();
  update();
}

void Form1::Command6_Click() {
  TextColor_ = platform_.dialogs.chooseColor(TextColor_);
  QPalette colour = text2_->palette();
  colour.setColor(QPalette::Text, QColor(int(TextColor_ & 0xFF), int((TextColor_ >> 8) & 0xFF),
                                         int((TextColor_ >> 16) & 0xFF)));
  text2_->setPalette(colour);
  TextColorHtml_ = mauHTML(TextColor_);
  text2_->setText(QStringLiteral("RGB:") + Q(TextColorHtml_));
  if (!textBox1_->text().isEmpty()) TextBox1_Change();
  update();
}

void Form1::Command5_Click() {
  platform_.messages.show(QuickHelp(), kProgramName, platform::Buttons::Ok, platform::Icon::None);
}

QImage Form1::CapturePreview() {
  QImage picture(kCaptured.size(), QImage::Format_RGB32);
  picture.fill(palette().color(QPalette::Window));
  render(&picture, QPoint(), QRegion(kCaptured));
  return picture;
}

std::optional<Form1::Capture> Form1::CaptureToBmp() {
  textBox1_->setFocus();
  const QImage picture = CapturePreview();
  picture1_->setPixmap(QPixmap::fromImage(picture));
  Capture capture{FileBytes(picture, "BMP"), FileBytes(picture, "PNG")};
  if (!ime::WriteFileBytes(kBmpFile, capture.bmp)) {
    tell(u"Không ghi được tệp \"temp.bmp\" vào thư mục này.");
    return std::nullopt;
  }
  return capture;
}

void Form1::Command1_Click() {
  if (std::optional<Capture> capture = CaptureToBmp()) {
    ToClipboard({{"image/png", capture->png}, {"image/bmp", capture->bmp}});
  }
}

void Form1::Command2_Click() { ToConvertedPicture("BMPtoJPG", "temp.jpg", "image/jpeg"); }

void Form1::Command3_Click() { ToConvertedPicture("BMPtoWMF", "temp.wmf", "image/x-wmf"); }

void Form1::ToConvertedPicture(std::string_view procedure, std::string_view file,
                               std::string_view mimeType) {
  std::optional<Capture> capture = CaptureToBmp();
  if (!capture) return;
  const std::u16string library = text::FromUtf8(platform_.images.libraryFile(kConversionLibrary));
  const std::u16string fileName = text::FromUtf8(file);
  switch (platform_.images.convert(kConversionLibrary, procedure, kBmpFile, file)) {
    case platform::Conversion::Done:
      break;
    case platform::Conversion::LibraryMissing:
      return tell(u"Không tìm thấy thư viện \"" + library + u"\" để đổi hình.");
    case platform::Conversion::ProcedureMissing:
      return tell(u"Thư viện \"" + library + u"\" không có " + text::FromUtf8(procedure) + u".");
    case platform::Conversion::Failed:
      return tell(u"Không đổi được \"temp.bmp\" ra \"" + fileName + u"\".");
  }
  std::optional<std::string> converted = ime::ReadFileBytes(std::string(file));
  if (!converted) return tell(u"Không đọc được tệp \"" + fileName + u"\".");
  ToClipboard({{std::string(mimeType), std::move(*converted)}, {"image/png", capture->png}});
}

void Form1::ToClipboard(std::vector<platform::ImageFormat> formats) {
  if (!platform_.clipboard.setImage(formats)) {
    tell(u"Không đưa được hình vào Clipboard: chương trình khác đang giữ nó.");
  }
}

void Form1::tell(std::u16string_view text) {
  platform_.messages.show(text, kProgramName, platform::Buttons::Ok, platform::Icon::Exclamation);
}

}  // namespace tavrin::glyphsnap
