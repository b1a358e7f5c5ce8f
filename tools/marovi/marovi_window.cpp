#include "tools/marovi/marovi_window.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin::marovi {
namespace {

QString Q(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

std::u16string U(const QString& text) { return text.toStdU16String(); }

QString Shown(const Correction& c) {
  return Q(ShownText(c.find)) + QStringLiteral("  →  ") + Q(ShownText(c.replace));
}

std::u16string FileName(const std::filesystem::path& path) { return path.filename().u16string(); }

}  // namespace

MaroviWindow::MaroviWindow(platform::Messages& messages, std::filesystem::path path,
                           CorrectionsFile file)
    : messages_(messages), path_(std::move(path)), file_(std::move(file)) {
  list_ = new QListWidget;
  find_ = new QLineEdit;
  replace_ = new QLineEdit;
  sample_ = new QLineEdit;
  result_ = new QLineEdit;
  result_->setReadOnly(true);

  auto* add = new QPushButton(QStringLiteral("&Thêm"));
  replaceButton_ = new QPushButton(QStringLiteral("&Sửa"));
  deleteButton_ = new QPushButton(QStringLiteral("&Xoá"));
  upButton_ = new QPushButton(QStringLiteral("&Lên"));
  downButton_ = new QPushButton(QStringLiteral("X&uống"));
  auto* saveButton = new QPushButton(QStringLiteral("&Ghi"));

  auto* sides = new QFormLayout;
  sides->addRow(QStringLiteral("Chữ cần tì&m:"), find_);
  sides->addRow(QStringLiteral("Thay &bằng:"), replace_);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {add, replaceButton_, deleteButton_, upButton_, downButton_})
    buttons->addWidget(button);
  buttons->addStretch();
  buttons->addWidget(saveButton);
  auto* editing = new QVBoxLayout;
  editing->addWidget(new QLabel(QStringLiteral("Các chỉnh sửa phiên âm, theo thứ tự áp dụng:")));
  editing->addWidget(list_);
  editing->addLayout(sides);
  auto* top = new QHBoxLayout;
  top->addLayout(editing, 1);
  top->addLayout(buttons);

  auto* trial = new QGroupBox(QStringLiteral("Thử trên một câu"));
  auto* trialRows = new QFormLayout(trial);
  trialRows->addRow(QStringLiteral("&Câu thử:"), sample_);
  trialRows->addRow(QStringLiteral("Kết quả:"), result_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(trial);

  connect(add, &QPushButton::clicked, this, [this] { addCorrection(); });
  connect(replaceButton_, &QPushButton::clicked, this, [this] { replaceCorrection(); });
  connect(deleteButton_, &QPushButton::clicked, this, [this] { deleteCorrection(); });
  connect(upButton_, &QPushButton::clicked, this, [this] { moveCorrection(-1); });
  connect(downButton_, &QPushButton::clicked, this, [this] { moveCorrection(1); });
  connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
  connect(list_, &QListWidget::currentRowChanged, this, [this] { showChosen(); });
  connect(sample_, &QLineEdit::textChanged, this, [this] { showSample(); });

  showList(file_.corrections.empty() ? -1 : 0);
  setChanged(false);
  resize(560, 480);
}

std::optional<Correction> MaroviWindow::typedCorrection() {
  TypedCorrection typed = CorrectionOf(U(find_->text()), U(replace_->text()));
  if (!typed.correction) tell(typed.refusal, platform::Icon::Exclamation);
  return typed.correction;
}

bool MaroviWindow::addCorrection() {
  std::optional<Correction> correction = typedCorrection();
  if (!correction) return false;
  // Added after the chosen one, so a correction meant to come before another is put there.
  const int at = list_->currentRow() + 1 > 0 ? list_->currentRow() + 1
                                             : static_cast<int>(file_.corrections.size());
  file_.corrections.insert(file_.corrections.begin() + at, std::move(*correction));
  showList(at);
  setChanged(true);
  return true;
}

bool MaroviWindow::replaceCorrection() {
  const int row = list_->currentRow();
  if (row < 0) return false;
  std::optional<Correction> correction = typedCorrection();
  if (!correction) return false;
  file_.corrections[row] = std::move(*correction);
  showList(row);
  setChanged(true);
  return true;
}

void MaroviWindow::deleteCorrection() {
  const int row = list_->currentRow();
  if (row < 0) return;
  file_.corrections.erase(file_.corrections.begin() + row);
  showList(std::min(row, static_cast<int>(file_.corrections.size()) - 1));
  setChanged(true);
}

void MaroviWindow::moveCorrection(int by) {
  const int row = list_->currentRow();
  const int to = row + by;
  if (row < 0 || to < 0 || to >= static_cast<int>(file_.corrections.size())) return;
  std::swap(file_.corrections[row], file_.corrections[to]);
  showList(to);
  setChanged(true);
}

bool MaroviWindow::save() {
  if (!SaveCorrections(path_, file_)) {
    tell(u"Không ghi được tệp \"" + FileName(path_) + u"\" ! Các chỉnh sửa vẫn còn trong cửa sổ.",
         platform::Icon::Critical);
    return false;
  }
  setChanged(false);
  return true;
}

void MaroviWindow::closeEvent(QCloseEvent* event) {
  if (!changed_) return event->accept();
  const platform::Answer answer =
      messages_.show(u"Ghi các chỉnh sửa vào tệp \"" + FileName(path_) + u"\" ?", kMessageTitle,
                     platform::Buttons::YesNoCancel, platform::Icon::Question);
  if (answer == platform::Answer::Cancel || (answer == platform::Answer::Yes && !save())) {
    event->ignore();
  } else {
    event->accept();
  }
}

void MaroviWindow::showList(int current) {
  const QSignalBlocker quiet(list_);
  list_->clear();
  for (const Correction& c : file_.corrections) list_->addItem(Shown(c));
  list_->setCurrentRow(current);
  showChosen();
  showSample();
}

void MaroviWindow::showChosen() {
  const int row = list_->currentRow();
  const bool chosen = row >= 0;
  replaceButton_->setEnabled(chosen);
  deleteButton_->setEnabled(chosen);
  upButton_->setEnabled(row > 0);
  downButton_->setEnabled(chosen && row + 1 < static_cast<int>(file_.corrections.size()));
  if (!chosen) return;
  find_->setText(Q(ShownText(file_.corrections[row].find)));
  replace_->setText(Q(ShownText(file_.corrections[row].replace)));
}

void MaroviWindow::showSample() { result_->setText(Q(TryCorrections(U(sample_->text()), file_))); }

void MaroviWindow::setChanged(bool changed) {
  changed_ = changed;
  setWindowTitle(QStringLiteral("Marovi - Chỉnh sửa phiên âm%1").arg(changed ? "*" : ""));
}

void MaroviWindow::tell(std::u16string_view text, platform::Icon icon) {
  messages_.show(text, kMessageTitle, platform::Buttons::Ok, icon);
}

}  // namespace tavrin::marovi
