#include "tools/glyphgrid/glyphgrid_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>

#include "platform/fonts/legacy_fonts.h"
#include "tools/glyphgrid/char_table.h"

namespace tavrin::glyphgrid {
namespace {

constexpr char16_t kCaption[] = u"Unicode Char Map";
constexpr char16_t kFontDialogTitle[] = u"Chon Font de xem Code";
constexpr char16_t kDialogFont[] = u"Lotusink";
constexpr double kDialogFontSize = 16;

QString Q(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

QFont VnArial(bool bold = false) {
  QFont font(QStringLiteral(".VnArial"));
  font.setPointSize(10);
  font.setBold(bold);
  return font;
}

QFont PagingFont() {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSize(12);
  font.setBold(true);
  return font;
}

QComboBox* EditableList(QWidget* parent, QRect place) {
  auto* list = new QComboBox(parent);
  list->setEditable(true);
  // Enter in the edit field is the program's own command; the list adds nothing by itself.
  list->setInsertPolicy(QComboBox::NoInsert);
  list->setGeometry(place);
  return list;
}

}  // namespace

Form1::Form1(const platform::Platform& platform) : QWidget(nullptr), platform_(platform) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(Q(kCaption));
  setFixedSize(620, 424);
  BuildControls();
  BuildLists();
  StartCode_ = kFirstCode;
  FontFace_ = combo1_->currentText().toStdU16String();
  BuildTable();
}

void Form1::BuildControls() {
  auto* label1 = new QLabel(platform::Tcvn3Caption(u"Tiện ích xem mã font và copy chữ"), this);
  label1->setFont(VnArial(true));
  label1->setGeometry(10, 8, 300, 22);

  auto* label3 = new QLabel(platform::Tcvn3Caption(u"Mã đầu muốn xem:"), this);
  label3->setFont(VnArial());
  label3->setGeometry(355, 8, 125, 22);
  text1_ = new QLineEdit(QStringLiteral("32"), this);
  text1_->setObjectName(QStringLiteral("Text1"));
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSize(10);
  text1_->setFont(arial);
  text1_->setGeometry(482, 6, 130, 26);
  connect(text1_, &QLineEdit::returnPressed, this, &Form1::Text1_Enter);

  auto* frame1 = new QGroupBox(QStringLiteral("Browse font:"), this);
  frame1->setGeometry(8, 36, 552, 312);
  dhtmlEdit1_ = new QTextEdit(frame1);
  dhtmlEdit1_->setObjectName(QStringLiteral("DHTMLEdit1"));
  dhtmlEdit1_->setGeometry(8, 22, 536, 282);

  auto* command1 = new QPushButton(QStringLiteral(">+"), this);
  command1->setGeometry(568, 60, 44, 44);
  command1->setFont(PagingFont());
  connect(command1, &QPushButton::clicked, this, &Form1::Command1_Click);
  auto* command2 = new QPushButton(QStringLiteral("<-"), this);
  command2->setGeometry(568, 270, 44, 44);
  command2->setFont(PagingFont());
  connect(command2, &QPushButton::clicked, this, &Form1::Command2_Click);

  // A button that only captions the list beside it.
  for (const auto& [caption, top] : {std::pair{u"Khu vực mã:", 358}, {u"Mở rộng:", 390}}) {
    auto* button = new QPushButton(platform::Tcvn3Caption(caption), this);
    button->setFont(VnArial());
    button->setGeometry(8, top, 100, 26);
    button->setFocusPolicy(Qt::NoFocus);
  }
  combo2_ = EditableList(this, QRect(112, 358, 216, 26));
  combo3_ = EditableList(this, QRect(112, 390, 216, 26));

  auto* command3 = new QPushButton(platform::Tcvn3Caption(u"Chọn font:"), this);
  command3->setFont(VnArial());
  command3->setGeometry(336, 358, 88, 26);
  connect(command3, &QPushButton::clicked, this, &Form1::Command3_Click);
  combo1_ = EditableList(this, QRect(428, 358, 184, 26));
}

void Form1::BuildLists() {
  for (const Block& block : Blocks()) combo2_->addItem(Q(block.item));
  for (const Block& block : ExtensionBlocks()) combo3_->addItem(Q(block.item));
  combo3_->setCurrentIndex(-1);
  combo1_->addItems({QStringLiteral("Lotusbrush"), QStringLiteral("Lotusink")});
  connect(combo2_, &QComboBox::activated, this, &Form1::Combo2_Click);
  connect(combo3_, &QComboBox::activated, this, &Form1::Combo3_Click);
  connect(combo1_, &QComboBox::activated, this, &Form1::Combo1_Click);
  combo1_->lineEdit()->installEventFilter(this);
}

// Enter in the font list's edit field, taken once: the edit field passes the key on to the list,
// which would hand it back to the field a second time.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (watched != combo1_->lineEdit() || event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  Combo1_Enter();
  return true;
}

void Form1::BuildTable() {
  TableBody_ = TableBodyOf(FontFace_, StartCode_);
  dhtmlEdit1_->setHtml(Q(kPageHead + TableBody_ + kPageTail));
  FitTableToCells();
}

// A browser widens a table beyond its WIDTH to fit cells that cannot wrap; Qt's rich text keeps
// the width and breaks the codes digit by digit, so the table takes the width its cells need.
void Form1::FitTableToCells() {
  for (QTextFrame* frame : dhtmlEdit1_->document()->rootFrame()->childFrames()) {
    if (auto* table = qobject_cast<QTextTable*>(frame)) {
      QTextTableFormat format = table->format();
      format.setWidth(QTextLength());
      table->setFormat(format);
    }
  }
}

void Form1::Combo2_Click(int item) {
  if (item < 0 || item >= int(Blocks().size())) return;
  StartCode_ = Blocks()[item].start;
  BuildTable();
}

void Form1::Combo3_Click(int item) {
  if (item < 0 || item >= int(ExtensionBlocks().size())) return;
  StartCode_ = ExtensionBlocks()[item].start;
  BuildTable();
}

void Form1::Combo1_Click() {
  FontFace_ = combo1_->currentText().toStdU16String();
  BuildTable();
}

void Form1::Combo1_Enter() {
  const QString typed = combo1_->currentText();
  FontFace_ = typed.toStdU16String();
  combo1_->addItem(typed);
  BuildTable();
}

void Form1::Command3_Click() {
  const std::optional<platform::FontChoice> choice =
      platform_.dialogs.chooseFont(kFontDialogTitle, {kDialogFont, kDialogFontSize});
  FontFace_ = choice ? choice->name : std::u16string(kDialogFont);
  combo1_->setCurrentText(Q(FontFace_));
  BuildTable();
}

void Form1::Text1_Enter() {
  StartCode_ = StartCodeOf(text1_->text().toStdU16String());
  BuildTable();
}

void Form1::Command1_Click() {
  StartCode_ = NextStart(StartCode_);
  BuildTable();
}

void Form1::Command2_Click() {
  StartCode_ = PreviousStart(StartCode_);
  BuildTable();
}

}  // namespace tavrin::glyphgrid
