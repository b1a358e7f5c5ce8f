#include "shell/open_panel.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>

#include <algorithm>
#include <cctype>

namespace tavrin::shell {
namespace {

QString Q(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Volumes of the system itself (memory, kernel interfaces, snaps) are no place for documents.
bool HoldsUserFiles(const QStorageInfo& volume) {
  if (!volume.isValid() || !volume.isReady()) return false;
  const QByteArray device = volume.device();
  const QByteArray type = volume.fileSystemType();
  if (type == "squashfs" || type == "tmpfs" || type == "overlay") return false;
  const QString root = volume.rootPath();
  if (root.startsWith(QLatin1String("/boot")) || root.startsWith(QLatin1String("/snap"))) {
    return false;
  }
  return device.startsWith("/dev/") || device.contains(':') || device.startsWith("//");
}

}  // namespace

std::optional<std::string> OpenPanelAddress(std::string_view comboText, std::string_view directory,
                                            std::optional<std::string_view> file) {
  const std::string_view address = Trimmed(comboText);
  if (Lower(address.substr(0, 7)) == "http://" && address.size() > 9) return std::string(address);
  if (file) return FileInDirectory(directory, *file);
  return std::nullopt;
}

std::string FileInDirectory(std::string_view directory, std::string_view file) {
  std::string path(directory);
  if (path.empty() || path.back() != '/') path += '/';
  return path + std::string(file);
}

bool IsListedFile(std::string_view fileName) {
  const std::string lower = Lower(fileName);
  constexpr std::string_view kEndings[] = {".htm", ".html", ".doc", ".rtf", ".jpg", ".gif", ".bmp"};
  return std::any_of(std::begin(kEndings), std::end(kEndings), [&](std::string_view ending) {
    return lower.size() > ending.size() && lower.ends_with(ending);
  });
}

std::vector<Drive> Drives() {
  std::vector<Drive> drives{{"/", "/"},
                            {QDir::homePath().toStdString(), QDir::homePath().toStdString()}};
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    const std::string path = volume.rootPath().toStdString();
    const bool listed =
        std::any_of(drives.begin(), drives.end(), [&](const Drive& d) { return d.path == path; });
    if (listed || !HoldsUserFiles(volume)) continue;
    const QString name = volume.displayName();
    drives.push_back(
        {name == volume.rootPath() ? path : (name + " (" + volume.rootPath() + ")").toStdString(),
         path});
  }
  return drives;
}

OpenPanel::OpenPanel(QWidget* parent,
                     std::function<void(const std::string& address, bool maximize)> open)
    : QWidget(parent), open_(std::move(open)), drives_(Drives()) {
  setObjectName(QStringLiteral("Picture2"));
  setAutoFillBackground(true);
  auto* frame3 = new QGroupBox(Q(u"Địa chỉ Internet (URL):"), this);
  frame3->setObjectName(QStringLiteral("Frame3"));
  frame3->setGeometry(4, 4, 552, 56);
  combo1_ = new QComboBox(frame3);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setEditable(true);
  combo1_->setInsertPolicy(QComboBox::NoInsert);  // addresses are remembered once opened
  combo1_->setGeometry(8, 22, 536, 26);
  combo1_->setEditText(QStringLiteral("http://"));
  combo1_->lineEdit()->installEventFilter(this);
  auto* frame4 = new QGroupBox(Q(u"Văn bản trên đĩa (Html/Doc):"), this);
  frame4->setObjectName(QStringLiteral("Frame4"));
  frame4->setGeometry(4, 64, 460, 172);
  drive1_ = new QComboBox(frame4);
  drive1_->setObjectName(QStringLiteral("Drive1"));
  for (const Drive& drive : drives_) drive1_->addItem(QString::fromStdString(drive.name));
  drive1_->setGeometry(8, 22, 200, 24);
  dir1_ = new QListWidget(frame4);
  dir1_->setObjectName(QStringLiteral("Dir1"));
  dir1_->setGeometry(8, 50, 200, 114);
  file1_ = new QListWidget(frame4);
  file1_->setObjectName(QStringLiteral("File1"));
  file1_->setGeometry(216, 22, 236, 142);
  auto* command3 = new QPushButton(QStringLiteral("OK"), this);
  command3->setObjectName(QStringLiteral("Command3"));
  command3->setGeometry(472, 72, 80, 28);
  auto* command4 = new QPushButton(QStringLiteral("Cancel"), this);
  command4->setObjectName(QStringLiteral("Command4"));
  command4->setGeometry(472, 108, 80, 28);

  connect(command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(command4, &QPushButton::clicked, this, &QWidget::hide);
  connect(drive1_, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && std::size_t(index) < drives_.size()) ShowDirectory(drives_[index].path);
  });
  connect(dir1_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    const QString name = item->text();
    ShowDirectory(
        QDir::cleanPath(QDir(QString::fromStdString(directory_)).filePath(name)).toStdString());
  });
  connect(file1_, &QListWidget::itemActivated, this, [this] { Command3_Click(); });
  ShowDirectory(QDir::currentPath().toStdString());
  hide();
}

void OpenPanel::Open() {
  // A window of its own, so that it shows above the browser engine's window in the pane; made
  // when first needed, since every sibling widget then becomes a window too.
  setAttribute(Qt::WA_NativeWindow);
  show();
  raise();
  combo1_->setFocus();
  combo1_->setEditText(QStringLiteral("http://"));
}

void OpenPanel::Command3_Click() {
  hide();
  const QListWidgetItem* chosen = file1_->currentItem();
  const std::string fileName = chosen ? chosen->text().toStdString() : std::string();
  const auto address =
      OpenPanelAddress(combo1_->currentText().toStdString(), directory_,
                       chosen ? std::optional<std::string_view>(fileName) : std::nullopt);
  if (OpenPanelAddress(combo1_->currentText().toStdString(), directory_, std::nullopt)) {
    Remember(QString::fromStdString(*address));
  }
  open_(address.value_or(""), true);
}

void OpenPanel::Combo1_Enter() {
  hide();
  const QString address = combo1_->currentText();
  Remember(address);
  open_(address.toStdString(), false);
}

void OpenPanel::Remember(const QString& address) {
  if (const int at = combo1_->findText(address); at >= 0) combo1_->removeItem(at);
  combo1_->insertItem(0, address);
  combo1_->setEditText(address);
}

void OpenPanel::ShowDirectory(const std::string& directory) {
  directory_ = directory;
  const QDir dir(QString::fromStdString(directory));
  dir1_->clear();
  if (!dir.isRoot()) dir1_->addItem(QStringLiteral(".."));
  for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    dir1_->addItem(name);
  }
  file1_->clear();
  for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
    if (IsListedFile(name.toStdString())) file1_->addItem(name);
  }
}

bool OpenPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == combo1_->lineEdit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Combo1_Enter();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tavrin::shell
