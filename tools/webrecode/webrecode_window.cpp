#include "tools/webrecode/webrecode_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include <system_error>

#include "ime/data_files.h"
#include "platform/fonts/legacy_fonts.h"
#include "platform/web/web_engine_view.h"
#include "text/cp1252.h"
#include "text/u16.h"

namespace tavrin::webrecode {
namespace {

constexpr char16_t kCaption[] = u"Doi ma BIG5/GB sang Unicode";
constexpr char16_t kOpenTitle[] = u"Mở tệp văn bản Big5 hay GB";

// Places are given in twips, 15 to a pixel at 96 dots per inch.
QRect Twips(int left, int top, int width, int height) {
  return QRect(left / 15, top / 15, width / 15, height / 15);
}

QString Q(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

QFont Tcvnssfont(double points) {
  QFont font(QStringLiteral("Tcvnssfont"));
  font.setPointSizeF(points);
  return font;
}

// The program's icon: 字 (a written character) on the suite's dark teal, as Glyphsnap's, with a
// light corner for the page it turns it into.
QIcon ProgramIcon() {
  QPixmap mark(32, 32);
  mark.fill(Qt::transparent);
  QPainter p(&mark);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x00, 0x44, 0x66));
  p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
  p.setBrush(QColor(0xEE, 0xFF, 0xFF));
  p.drawPolygon(QPolygon({QPoint(20, 31), QPoint(31, 20), QPoint(31, 31)}));
  QFont font(QStringLiteral("Lotusink"));
  font.setPixelSize(22);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, 30, 30), Qt::AlignCenter, QStringLiteral("\u5B57"));
  return QIcon(mark);
}

}  // namespace

Form1::Form1(const platform::Platform& platform, std::filesystem::path programDirectory)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      platform_(platform),
      programDirectory_(std::move(programDirectory)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(Q(kCaption));
  setWindowIcon(ProgramIcon());
  setFixedSize(6900 / 15, 6090 / 15);
  move(2700 / 15, 1590 / 15);
  BuildControls();
  webBrowser1_->load((programDirectory_ / kHelpPage).string());
}

void Form1::BuildControls() {
  QPalette darkBlue = palette();
  darkBlue.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xC0));
  // The labels end where their places end, and reach further left or right than the places the
  // captions had: the display font here is wider than the one they were measured in.
  const auto label = [&](std::u16string_view caption, QRect place, Qt::Alignment align) {
    auto* l = new QLabel(platform::Tcvn3Caption(caption), this);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setGeometry(place);
    l->setFont(Tcvnssfont(8.25));
    l->setPalette(darkBlue);
  };
  const auto button = [this](const QString& caption, QRect place, void (Form1::*command)()) {
    auto* b = new QPushButton(caption, this);
    b->setGeometry(place);
    b->setFont(Tcvnssfont(9.75));
    connect(b, &QPushButton::clicked, this, command);
  };

  label(u"Copy văn bản (text) vào khung này:", Twips(60, 15, 5400, 255), Qt::AlignLeft);
  text1_ = new QPlainTextEdit(this);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setGeometry(Twips(60, 270, 6735, 1245));
  QFont boxFont(QStringLiteral("MS Sans Serif"));
  boxFont.setPointSizeF(9.75);
  text1_->setFont(boxFont);

  label(u"Văn bản kết quả (Unicode):", Twips(3825, 1560, 3000, 255), Qt::AlignRight);
  // The page has no help-file pages: an "its:" link in pasted text leads nowhere.
  webBrowser1_ = platform::qt::CreateWebEngineView(
      *this, [](std::string_view) { return std::optional<platform::qt::HelpPage>(); }, this);
  webBrowser1_->widget()->setObjectName(QStringLiteral("WebBrowser1"));
  webBrowser1_->widget()->setGeometry(Twips(90, 1830, 6735, 3705));

  button(QStringLiteral("BIG5 To Unicode"), Twips(150, 5625, 1875, 380), &Form1::Command1_Click);
  button(platform::Tcvn3Caption(u"Xóa"), Twips(3090, 5610, 825, 380), &Form1::Command3_Click);
  button(QStringLiteral("GB To Unicode"), Twips(4980, 5625, 1845, 380), &Form1::Command2_Click);
  // On Linux Big5 text comes in files far more often than as 8-bit text on the clipboard, and
  // the result is copied out from a button as well as from the page.
  button(platform::Tcvn3Caption(u"Mở tệp…"), Twips(5565, 15, 1230, 240), &Form1::Command4_Click);
  button(platform::Tcvn3Caption(u"Chép kết quả"), Twips(90, 1560, 1500, 255),
         &Form1::Command5_Click);
}

std::u16string Form1::BoxText() const {
  // The raw text keeps a no-break space (byte A0) as it is; paragraphs end in U+2029.
  return text::ReplaceAll(text1_->document()->toRawText().toStdU16String(), u"\u2029", u"\r\n");
}

QString Form1::ResultText() const { return webBrowser1_->text(); }

void Form1::Command1_Click() { Convert(Encoding::Big5); }

void Form1::Command2_Click() { Convert(Encoding::Gb); }

void Form1::Command3_Click() { ShowPage(PageFileBytes(u"")); }

void Form1::Command4_Click() {
  const std::optional<std::string> path = platform_.dialogs.chooseFileToOpen(kOpenTitle);
  if (!path) return;
  const std::optional<std::string> bytes = ime::ReadFileBytes(*path);
  if (!bytes) return tell(u"Không đọc được tệp \"" + text::FromUtf8(*path) + u"\".");
  text1_->setPlainText(Q(text::ReplaceAll(text::DecodeCp1252(*bytes), u"\r\n", u"\n")));
}

void Form1::Command5_Click() { platform_.clipboard.setText(ResultText().toStdU16String()); }

void Form1::Convert(Encoding encoding) { ShowPage(PageFileBytes(PageOf(encoding, BoxText()))); }

void Form1::ShowPage(std::string_view bytes) {
  if (!ime::WriteFileBytes(TempPage(), bytes)) {
    return tell(u"Không ghi được tệp \"" + TempPage().u16string() +
                u"\": thư mục chương trình không cho ghi.");
  }
  webBrowser1_->load(TempPage().string());
}

void Form1::loaded(std::string_view address, const QString&) {
  shownAddress_ = address;
  emit pageShown();
}

void Form1::closeEvent(QCloseEvent* event) {
  std::error_code ignored;
  std::filesystem::remove(TempPage(), ignored);
  event->accept();
}

void Form1::tell(std::u16string_view text) {
  platform_.messages.show(text, kProgramName, platform::Buttons::Ok, platform::Icon::Exclamation);
}

}  // namespace tavrin::webrecode
