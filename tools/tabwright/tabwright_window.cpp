#include "tools/tabwright/tabwright_window.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <sstream>

#include "ime/data_files.h"
#include "ime/ime_table.h"
#include "platform/fonts/legacy_fonts.h"
#include "text/u16.h"
#include "tools/tabwright/dictionaries.h"
#include "tools/tabwright/entry_line.h"
#include "viet/letter_tables.h"
#include "viet/typing.h"

namespace tavrin::tabwright {

const std::vector<TableChoice> kTableChoices = {
    {u"Telex chữ Hán", "TelexHan.idx", ime::ImeMode::TelexHan},
    {u"Telex chữ Nôm", "TeleNomU.idx", ime::ImeMode::TelexNom},
    {u"Thương Hiệt chữ Nôm", "NCangjie.idx", ime::ImeMode::CangJieNom},
    {u"Thương Hiệt chữ Hán", "UCangJie.idx", ime::ImeMode::CangJieHan},
    {u"PinYin chữ Hán", "UPinYin.idx", ime::ImeMode::PinYinHan},
};

namespace {

QString Q(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

std::u16string U(const QString& text) { return text.toStdU16String(); }

// Frame and button captions are TCVN3 text in the display font ".VnArial".
QString Tcvn3(std::u16string_view caption) {
  static const viet::LetterTables tcvn3 = [] {
    viet::LetterTables letters;
    viet::BuildLetterTables(letters, viet::kSetTcvn3);
    return letters;
  }();
  return platform::LegacyDisplayText(Q(viet::SetTextOf(caption, tcvn3)));
}

QFont VnArial() {
  QFont font(QStringLiteral(".VnArial"));
  font.setPointSize(10);
  return font;
}

std::u16string Decimal(std::size_t n) { return text::FromUtf8(std::to_string(n)); }

std::u16string FileName(const std::filesystem::path& path) { return path.filename().u16string(); }

constexpr char16_t kNotPlainReading[] =
    u"Mã nhập phải là một chuỗi kí tự chữ thường trên bàn phím Latinh thuần túy\n"
    u"Không dùng dấu tiếng Việt, các dấu chấm câu và các dấu lạ khác !";

// What each skip reason of an import is called, in the order of SkipReason.
constexpr std::u16string_view kSkipTexts[kSkipReasons] = {u"dòng sai dạng",
                                                          u"từ nhiều chữ",
                                                          u"mã nhập không dùng được",
                                                          u"chữ bảng này không ghi được",
                                                          u"chữ đã có",
                                                          u"mã nhập đã đủ 101 chữ",
                                                          u"bảng đã đủ 9000 mã nhập",
                                                          u"mục lục của mã nhập hỏng"};

}  // namespace

Tabwright::Tabwright(platform::Messages& messages, std::filesystem::path directory)
    : messages_(messages), directory_(std::move(directory)) {
  buildControls();
  loadTable(kTableChoices.front());
  textBox1_->clear();
}

void Tabwright::buildControls() {
  setWindowTitle(QStringLiteral("Biên tập lại Thâu nhập pháp"));

  add_ = new QPushButton(Tcvn3(u"Thêm chữ"));
  add_->setToolTip(QStringLiteral("Chon IME can sua"));
  quit_ = new QPushButton(Tcvn3(u"Thoát"));
  quit_->setToolTip(QStringLiteral("Huy bo viec sua IME"));
  save_ = new QPushButton(Tcvn3(u"Ghi nhận"));
  save_->setToolTip(QStringLiteral("Tao ra IME moi"));
  import_ = new QPushButton(Tcvn3(u"Nhập từ điển…"));
  import_->setToolTip(QStringLiteral("Nhập chữ của một từ điển mở (Rime, ibus-table, TSV)"));
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {add_, quit_, save_, import_}) {
    button->setFont(VnArial());
    buttons->addWidget(button);
  }

  combo1_ = new QComboBox;
  combo1_->setEditable(true);
  combo1_->setInsertPolicy(QComboBox::NoInsert);
  // Its items are Unicode text, not the TCVN3 captions of the frame around it.
  combo1_->setFont(QFont(QStringLiteral("Arial"), 10));
  for (const TableChoice& choice : kTableChoices) combo1_->addItem(Q(choice.item));
  auto* frame3 = new QGroupBox(Tcvn3(u"Chọn thâu nhập pháp:"));
  (new QVBoxLayout(frame3))->addWidget(combo1_);

  textBox1_ = new QPlainTextEdit;
  QFont hanNom(QStringLiteral("Lotusink U"));
  hanNom.setPointSize(22);
  textBox1_->setFont(hanNom);
  // The box holds no tab of its own (it is dropped like any other non-Hán-Nôm character), so Tab
  // moves on, as in the other fields.
  textBox1_->setTabChangesFocus(true);
  auto* frame2 = new QGroupBox(
      Tcvn3(u"Thêm, xoá hay thay đổi thứ tự chữ Hán hoặc Nôm Unicode đối ứng mã nhập:"));
  (new QVBoxLayout(frame2))->addWidget(textBox1_);

  text1_ = new QLineEdit;
  text1_->setFont(QFont(QStringLiteral("Arial"), 11));
  auto* frame1 = new QGroupBox(Tcvn3(u"Đánh mã nhập + ENTER:"));
  (new QVBoxLayout(frame1))->addWidget(text1_);

  auto* label1 = new QLabel(
      Tcvn3(u"Chú ý: dấu xuống dòng và các kí tự không phải chữ Hán hay Nôm sẽ bị bỏ qua"));
  label1->setWordWrap(true);
  for (QWidget* widget : std::initializer_list<QWidget*>{frame1, frame2, frame3, label1}) {
    widget->setFont(VnArial());
  }

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(frame3);
  layout->addWidget(frame2, 1);
  layout->addWidget(frame1);
  layout->addWidget(label1);

  // The buttons first, as they stand in their row, then the fields from top to bottom.
  QWidget* order[] = {add_, quit_, save_, import_, combo1_, textBox1_, text1_};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  // The first thing to do is to choose the table.
  combo1_->setFocus();

  connect(add_, &QPushButton::clicked, this, [this] { addCharacters(); });
  connect(quit_, &QPushButton::clicked, this, [this] { quit(); });
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  connect(import_, &QPushButton::clicked, this, [this] {
    const QStringList chosen = QFileDialog::getOpenFileNames(
        this, QStringLiteral("Nhập từ điển"), QString(),
        QStringLiteral("Từ điển (*.dict.yaml *.txt *.tsv);;Mọi tệp (*)"));
    std::vector<std::filesystem::path> files;
    for (const QString& file : chosen) files.emplace_back(file.toStdU16String());
    if (!files.empty()) importDictionaries(files);
  });
  connect(combo1_, &QComboBox::activated, this, [this](int index) { chooseTable(index); });
  connect(text1_, &QLineEdit::returnPressed, this, [this] { text1Enter(); });
  resize(560, 480);
}

QPushButton* Tabwright::Command1(int index) const {
  switch (index) {
    case 0:
      return save_;
    case 1:
      return quit_;
    case 3:
      return add_;
    case 4:
      return import_;
  }
  return nullptr;
}

void Tabwright::refuse(std::u16string_view text) {
  ask(text, kTitle2002, platform::Buttons::Ok, platform::Icon::Exclamation);
}

platform::Answer Tabwright::ask(std::u16string_view text, std::u16string_view title,
                                platform::Buttons buttons, platform::Icon icon) {
  return messages_.show(text, title, buttons, icon);
}

void Tabwright::loadTable(const TableChoice& choice) {
  mode_ = choice.mode;
  TableFile_ = ime::ResolveDataFile(directory_, choice.file);
  const auto bytes = ime::ReadFileBytes(TableFile_);
  std::istringstream in(bytes.value_or(std::string()));
  table_ = LoadEditTable(in, ime::EntryLayoutOf(mode_));
  if (!bytes) {
    ask(u"Không có tệp \"" + FileName(TableFile_) +
            u"\": bảng bắt đầu trống, \"Ghi nhận\" sẽ tạo tệp này.",
        kTitle2002, platform::Buttons::Ok, platform::Icon::Information);
  } else if (table_.droppedLines > 0) {
    refuse(u"Bảng \"" + FileName(TableFile_) + u"\" có hơn 9000 mục từ: xem được nhưng không ghi " +
           u"lại được, vì ghi lại sẽ mất " + Decimal(table_.droppedLines) + u" mục từ.");
  }
}

void Tabwright::chooseTable(int index) {
  if (index < 0 || index >= static_cast<int>(kTableChoices.size())) return;
  loadTable(kTableChoices[index]);
  toReadingEntry();
}

void Tabwright::toReadingEntry() {
  text1_->setEnabled(true);
  text1_->clear();
  text1_->setFocus();
  textBox1_->clear();
}

bool Tabwright::readingAcceptable(std::u16string_view reading) {
  switch (CheckReading(reading)) {
    case ReadingCheck::Ok:
      return true;
    case ReadingCheck::NotPlain:
      refuse(kNotPlainReading);
      return false;
    case ReadingCheck::TooLong:
      refuse(u"Mã nhập dài quá 12 kí tự: bộ gõ không tìm được mã nhập này !");
      return false;
  }
  return false;
}

void Tabwright::text1Enter() {
  const std::u16string typed = text::Trim(U(text1_->text()));
  if (typed.empty() || !readingAcceptable(typed)) return;
  const std::u16string key = ReadingKey(typed);
  if (!InIndex(table_, key)) {
    textBox1_->setFocus();
    textBox1_->clear();
    text1_->setEnabled(false);
    return;
  }
  const auto entry = ime::FindEntry(table_.IndexLine, key);
  // Capital letters find the reading but are not what it is stored as: nothing is shown.
  if (!entry || typed != text::LowerCase(typed)) return;
  textBox1_->setFocus();
  text1_->setEnabled(false);
  showEntryLine(table_.EditLines[*entry]);
}

void Tabwright::showEntryLine(const std::u16string& line) {
  if (text::Trim(line).empty()) return;
  textBox1_->setPlainText(Q(EntryCharacters(line, table_.layout)));
}

bool Tabwright::buildCodeText() {
  const BuiltEntry built = BuildEntryLine(U(textBox1_->toPlainText()), table_.layout);
  CodeText_ = built.CodeText;
  switch (built.refusal) {
    case EntryRefusal::None:
      return true;
    case EntryRefusal::Supplementary:
      refuse(u"Bảng \"" + FileName(TableFile_) +
             u"\" chỉ ghi được chữ có mã bốn số (đến U+FFFF); " + u"chữ U+" +
             ime::CodeText(built.firstUnfit) + u" không ghi được vào bảng này !");
      return false;
    case EntryRefusal::TooMany:
      refuse(u"Một mã nhập chỉ giữ được 101 chữ; ở đây có " + Decimal(built.characters) +
             u" chữ !");
      return false;
  }
  return false;
}

bool Tabwright::storeReading(Stored& stored) {
  const std::u16string typed = text::Trim(U(text1_->text()));
  if (!readingAcceptable(typed)) return false;
  stored = StoreReading(table_, ReadingKey(typed), CodeText_);
  if (stored == Stored::TableFull) {
    refuse(u"Bảng đã đủ 9000 mã nhập: không thêm mã nhập mới được !");
    return false;
  }
  if (stored == Stored::BadIndex) {
    refuse(u"Mục lục của bảng hỏng ở mã nhập này: không ghi được !");
    return false;
  }
  return true;
}

void Tabwright::addCharacters() {
  if (text1_->text().isEmpty() || text::Trim(U(textBox1_->toPlainText())).empty()) return;
  if (!buildCodeText()) return;
  // A reading that cannot be stored is said before the question, and the edit stays.
  if (!CodeText_.empty() && !readingAcceptable(text::Trim(U(text1_->text())))) return;
  if (!CodeText_.empty() &&
      ask(u"Xác nhận thay đổi vừa thực hiện ?", kTitle2002, platform::Buttons::OkCancel,
          platform::Icon::Question) == platform::Answer::Ok) {
    Stored stored;
    if (!storeReading(stored)) return;
    ask(stored == Stored::Replaced ? u"Am nay da co, chi them chu"
                                   : u"Am nay chua co, da them am moi",
        u"Tabwright", platform::Buttons::Ok, platform::Icon::Information);
  }
  toReadingEntry();
}

void Tabwright::save() {
  if (table_.droppedLines > 0) {
    refuse(u"Bảng \"" + FileName(TableFile_) + u"\" có hơn 9000 mục từ: không ghi lại được.");
    return;
  }
  if (!text1_->text().isEmpty() && !textBox1_->toPlainText().isEmpty()) {
    if (!buildCodeText()) return;
    if (!CodeText_.empty() &&
        ask(u"Có một mục từ đang sửa, xác nhận thay đổi của nó ?", kTitle2002,
            platform::Buttons::OkCancel, platform::Icon::Question) == platform::Answer::Ok) {
      Stored stored;
      if (!storeReading(stored)) return;
    }
  }
  if (ask(u"Xác nhận các thay đổi ?", kTitle2004, platform::Buttons::OkCancel,
          platform::Icon::Question) == platform::Answer::Ok) {
    if (!SaveEditTable(TableFile_, table_)) {
      // Closing now would lose every change: the window stays for another try.
      ask(u"Không ghi được tệp \"" + FileName(TableFile_) +
              u"\" ! Các thay đổi vẫn còn trong cửa sổ.",
          kTitle2002, platform::Buttons::Ok, platform::Icon::Critical);
      return;
    }
    ask(u"Các thay đổi đã được ghi ra đĩa!", kTitle2002, platform::Buttons::Ok,
        platform::Icon::Information);
  }
  close();
}

void Tabwright::quit() {
  if (ask(u"Bỏ qua tất cả các thay đổi và thoát khỏi chương trình!", kTitle2002,
          platform::Buttons::OkCancel, platform::Icon::Question) == platform::Answer::Ok) {
    close();
  }
}

void Tabwright::importDictionaries(const std::vector<std::filesystem::path>& files) {
  DictionaryImport import(table_, mode_);
  std::u16string unread;
  for (const std::filesystem::path& file : files) {
    const auto bytes = ime::ReadFileBytes(file);
    if (!bytes) {
      unread += u"\nKhông đọc được tệp \"" + FileName(file) + u"\".";
      continue;
    }
    std::istringstream in(*bytes);
    const std::string name = file.filename().string();
    import.read(in, GuessDictionaryFormat(name, std::string_view(*bytes).substr(0, 4096)), name);
  }
  const ImportReport report = import.finish(true);
  std::u16string text = u"Đã nhập vào bảng \"" + FileName(TableFile_) + u"\":\n" +
                        Decimal(report.pairsAdded) + u" chữ thêm vào các mã nhập (" +
                        Decimal(report.newCharacters) + u" chữ bảng chưa có),\n" +
                        Decimal(report.newReadings) + u" mã nhập mới.";
  for (std::size_t i = 0; i < kSkipReasons; ++i) {
    if (report.skipped[i] == 0) continue;
    text +=
        u"\nBỏ qua " + Decimal(report.skipped[i]) + u": " + std::u16string(kSkipTexts[i]) + u".";
  }
  text += unread;
  if (report.pairsAdded > 0) text += u"\n\"Ghi nhận\" để ghi bảng ra đĩa.";
  ask(text, kTitle2002, platform::Buttons::Ok, platform::Icon::Information);
  // Back to where the user was: typing a reading, or editing the characters of one.
  if (text1_->isEnabled()) {
    text1_->setFocus();
  } else {
    textBox1_->setFocus();
  }
}

}  // namespace tavrin::tabwright
