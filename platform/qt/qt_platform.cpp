#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QColorDialog>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStyleHints>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QWidget>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "hook/qxdll.h"
#include "platform/chm/help_files.h"
#include "platform/keys.h"
#include "platform/library_file.h"
#include "platform/qt/browser_pane.h"
#include "platform/qt/termination.h"
#include "platform/qt/text_browser_view.h"
#include "platform/qt/web_engine_process.h"
#include "platform/trace.h"
#include "text/plain_rich_text.h"

namespace tavrin::platform::qt {

namespace {

QString Q(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

// --- clipboard ---

void QtClipboard::clear() { QGuiApplication::clipboard()->clear(); }

void QtClipboard::setRichText(std::string_view rtf, std::u16string_view plainAlongside) {
  auto* data = new QMimeData;
  const QByteArray bytes(rtf.data(), qsizetype(rtf.size()));
  data->setData(QStringLiteral("text/rtf"), bytes);
  data->setData(QStringLiteral("application/rtf"), bytes);
  data->setText(Q(plainAlongside));
  QGuiApplication::clipboard()->setMimeData(data);
  ProgramTrace().clipboardWritten("text/rtf application/rtf text/plain");
}

std::string QtClipboard::richText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return {};
  for (const char* type : {"text/rtf", "application/rtf", "text/richtext"}) {
    if (data->hasFormat(QString::fromLatin1(type))) {
      return data->data(QString::fromLatin1(type)).toStdString();
    }
  }
  return {};
}

void QtClipboard::setText(std::u16string_view text) {
  QGuiApplication::clipboard()->setText(Q(text));
  ProgramTrace().clipboardWritten("text/plain");
}

std::u16string QtClipboard::text() { return QGuiApplication::clipboard()->text().toStdU16String(); }

bool QtClipboard::setImage(const std::vector<ImageFormat>& formats) {
  if (formats.empty()) return false;
  auto* data = new QMimeData;
  QStringList types;
  for (const ImageFormat& f : formats) {
    types << Q(f.mimeType);
    data->setData(types.back(), QByteArray(f.bytes.data(), qsizetype(f.bytes.size())));
  }
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setMimeData(data);
  // When another client keeps the clipboard, what it now offers is not ours.
  const QMimeData* now = clipboard->mimeData();
  if (!now || !now->hasFormat(types.front())) return false;
  ProgramTrace().clipboardWritten(types.join(QLatin1Char(' ')).toStdString());
  return true;
}

// --- the selection ---

namespace {

// The rich text of an application's offer: its own when it has one, else that of its plain text.
// The offer's formats are asked for once: for another client's selection each question of Qt's is
// a round trip to the X server.
std::string RichTextOf(const QMimeData* data) {
  if (!data) return {};
  const QStringList formats = data->formats();
  for (const char* type : {"text/rtf", "application/rtf", "text/richtext"}) {
    const QString format = QString::fromLatin1(type);
    if (formats.contains(format)) {
      if (QByteArray bytes = data->data(format); !bytes.isEmpty()) return bytes.toStdString();
    }
  }
  const QString plain = data->text();
  return plain.isEmpty() ? std::string() : text::PlainTextRichText(plain.toStdU16String());
}

}  // namespace

// Our own selection is Qt's to give: asked for on another connection, it would be answered by
// this thread, which waits for the answer.
std::string QtSelection::PrimaryRichText() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->supportsSelection()) return {};
  if (readPrimary_ && !clipboard->ownsSelection()) {
    if (std::optional<std::string> rich = readPrimary_()) return *rich;
  }
  return RichTextOf(clipboard->mimeData(QClipboard::Selection));
}

bool QtSelection::capture(CopyKeys keys) {
  captured_ = PrimaryRichText();
  if (!captured_.empty()) return false;
  if (keys == CopyKeys::ControlC) keyboard_.sendKey(kVkControl, 29, false);
  keyboard_.sendKey(kVkC, 23, false);
  keyboard_.sendKey(kVkC, 23, true);
  if (keys == CopyKeys::ControlC) keyboard_.sendKey(kVkControl, 29, true);
  return true;
}

std::string QtSelection::richText(int waitMs) {
  if (!captured_.empty()) return std::exchange(captured_, std::string());
  sleeper_.sleep(waitMs);
  std::string rtf = clipboard_.richText();
  if (!rtf.empty()) return rtf;
  const std::u16string plain = clipboard_.text();
  return plain.empty() ? std::string() : text::PlainTextRichText(plain);
}

// --- tray icons ---

namespace {

// The mouse messages of the icon as the program knows them: a double click is a left button
// down for its first press and a double click for its second, never two downs. Trays deliver
// it two ways: an XEmbed tray (Qt's own icon window) gives Trigger for the first press and
// DoubleClick for the second; a StatusNotifierItem host gives a Trigger for every click and no
// DoubleClick at all, so there a second Trigger within the double-click time is the double click.
class TrayClicks {
 public:
  int message(QSystemTrayIcon::ActivationReason reason) {
    const int doubleClickTime = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    switch (reason) {
      case QSystemTrayIcon::Trigger:
        if (firstPress_.isValid() && firstPress_.elapsed() < doubleClickTime) {
          firstPress_.invalidate();
          secondPress_.start();
          return kMouseLeftDouble;
        }
        firstPress_.start();
        return kMouseLeftDown;
      case QSystemTrayIcon::DoubleClick: {
        firstPress_.invalidate();
        // The second press was already given as the double click.
        const bool given = secondPress_.isValid() && secondPress_.elapsed() < doubleClickTime;
        secondPress_.invalidate();
        return given ? 0 : kMouseLeftDouble;
      }
      case QSystemTrayIcon::Context:
        firstPress_.invalidate();
        return kMouseRightDown;
      case QSystemTrayIcon::MiddleClick:
        firstPress_.invalidate();
        return kMouseMiddleDown;
      default:
        return 0;
    }
  }

 private:
  QElapsedTimer firstPress_;   // a left press that may begin a double click
  QElapsedTimer secondPress_;  // the second press of a double click, given as kMouseLeftDouble
};

}  // namespace

QtTrayIcons::~QtTrayIcons() {
  for (auto& [key, icon] : icons_) delete icon;
}

bool QtTrayIcons::available() { return QSystemTrayIcon::isSystemTrayAvailable(); }

bool QtTrayIcons::notifyIcon(TrayAction action, const TrayIconRecord& record,
                             std::function<void(int)> onMouse) {
  const auto key = std::make_pair(record.owner, record.id);
  if (action == TrayAction::Delete) {
    auto it = icons_.find(key);
    if (it == icons_.end()) return false;
    it->second->hide();
    it->second->deleteLater();
    icons_.erase(it);
    return true;
  }
  if (icons_.count(key)) return false;
  QWidget* owner = QWidget::find(WId(record.owner));
  QIcon icon = owner ? owner->windowIcon() : QApplication::windowIcon();
  auto* tray = new QSystemTrayIcon(icon);
  if (record.flags & kTrayFlagTip)
    tray->setToolTip(
        QString::fromLatin1(record.tipText().data(), qsizetype(record.tipText().size())));
  if ((record.flags & kTrayFlagMessage) && onMouse) {
    QObject::connect(
        tray, &QSystemTrayIcon::activated, tray,
        [onMouse, clicks = TrayClicks()](QSystemTrayIcon::ActivationReason reason) mutable {
          if (const int message = clicks.message(reason)) onMouse(message);
        });
  }
  tray->show();
  icons_[key] = tray;
  return true;
}

QSystemTrayIcon* QtTrayIcons::icon(std::uint32_t owner, std::uint32_t id) const {
  auto it = icons_.find({owner, id});
  return it == icons_.end() ? nullptr : it->second;
}

// --- settings store ---

std::optional<std::u16string> QtSettingsStore::value(std::string_view application,
                                                     std::string_view section,
                                                     std::string_view key) {
  QSettings settings(QSettings::IniFormat, QSettings::UserScope, Q(application));
  settings.beginGroup(Q(section));
  const QVariant v = settings.value(Q(key));
  if (!v.isValid()) return std::nullopt;
  return v.toString().toStdU16String();
}

namespace {

constexpr char kSavingSuffix[] = ".saving-";

// The file a save replaces: a link's target, so that the link stays.
QString SettingsFile(std::string_view application) {
  const QFileInfo file(
      QSettings(QSettings::IniFormat, QSettings::UserScope, Q(application)).fileName());
  return file.isSymLink() && file.exists() ? file.canonicalFilePath() : file.absoluteFilePath();
}

// Only one copy of the program runs, and only it saves: a copy's directory found here was left by
// a save that was killed.
void RemoveKilledSaves(const QFileInfo& file) {
  QDir folder = file.absoluteDir();
  const QString pattern = file.fileName() + QLatin1String(kSavingSuffix) + QLatin1Char('*');
  for (const QString& left : folder.entryList({pattern}, QDir::Dirs | QDir::Hidden)) {
    QDir(folder.filePath(left)).removeRecursively();
  }
}

bool WriteToDisk(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = ::fsync(fd) == 0;
  ::close(fd);
  return written;
}

// The copy of the file with the values written in, in a directory of its own beside the file;
// empty when it could not be made.
QString WrittenCopy(const QFileInfo& file, const QTemporaryDir& work, std::string_view section,
                    const SettingValues& values) {
  const QString copy = work.filePath(file.fileName());
  if (file.exists() && !QFile::copy(file.absoluteFilePath(), copy)) return {};
  QSettings settings(copy, QSettings::IniFormat);
  settings.beginGroup(Q(section));
  for (const auto& [key, value] : values) settings.setValue(Q(key), Q(value));
  settings.endGroup();
  settings.sync();
  if (settings.status() != QSettings::NoError || !WriteToDisk(copy)) return {};
  return copy;
}

}  // namespace

void QtSettingsStore::setValues(std::string_view application, std::string_view section,
                                const SettingValues& values) {
  const QFileInfo file(SettingsFile(application));
  QDir().mkpath(file.absolutePath());
  RemoveKilledSaves(file);
  const QTemporaryDir work(file.absoluteFilePath() + QLatin1String(kSavingSuffix) +
                           QStringLiteral("XXXXXX"));
  const QString copy = work.isValid() ? WrittenCopy(file, work, section, values) : QString();
  if (copy.isEmpty() || ::rename(QFile::encodeName(copy).constData(),
                                 QFile::encodeName(file.absoluteFilePath()).constData()) != 0) {
    qWarning("The settings could not be saved in %s", qPrintable(file.absoluteFilePath()));
  }
}

// --- programs ---

bool QtPrograms::start(std::u16string_view commandLine) {
  QStringList parts = QProcess::splitCommand(Q(commandLine));
  if (parts.isEmpty()) return false;
  QString program = parts.takeFirst();
  if (program.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) program.chop(4);
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(program);
  if (QFileInfo(beside).isExecutable()) {
    program = beside;
  } else {
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty()) return false;
    program = found;
  }
  if (!QProcess::startDetached(program, parts)) return false;
  ProgramTrace().programStarted(commandLine);
  return true;
}

// --- message boxes, sleeping, dialogs ---

namespace {

Answer AnswerOf(int button, Buttons buttons) {
  switch (button) {
    case QMessageBox::Ok:
      return Answer::Ok;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
  }
}

std::string_view AnswerName(Answer answer) {
  switch (answer) {
    case Answer::Ok:
      return "Ok";
    case Answer::Cancel:
      return "Cancel";
    case Answer::Yes:
      return "Yes";
    case Answer::No:
      return "No";
  }
  return "?";
}

}  // namespace

Answer QtMessages::show(std::u16string_view text, std::u16string_view title, Buttons buttons,
                        Icon icon) {
  if (TerminationRequested()) return AnswerOf(QMessageBox::NoButton, buttons);  // as if cancelled
  QMessageBox box;
  box.setWindowTitle(Q(title));
  box.setText(Q(text));
  switch (icon) {
    case Icon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
    case Icon::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case Icon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case Icon::Critical:
      box.setIcon(QMessageBox::Critical);
      break;
    case Icon::Question:
      box.setIcon(QMessageBox::Question);
      break;
  }
  switch (buttons) {
    case Buttons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case Buttons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case Buttons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case Buttons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  const Answer answer = AnswerOf(box.exec(), buttons);
  ProgramTrace().message(title, text, AnswerName(answer));
  return answer;
}

void QtSleeper::sleep(int milliseconds) { QThread::msleep(std::max(0, milliseconds)); }

std::optional<FontChoice> QtDialogs::chooseFont(std::u16string_view title,
                                                const FontChoice& start) {
  if (TerminationRequested()) return std::nullopt;
  const QString name = Q(start.name);
  QFont initial(name);
  if (start.size > 0) initial.setPointSizeF(start.size);
  QFontDialog dialog;
  dialog.setWindowTitle(Q(title));
  // A family the list lacks ("Lotusink U" is a fontconfig alias) starts on the family it is
  // drawn with, with its own name shown: the dialog would otherwise fall back to its first family.
  if (!QFontDatabase::families().contains(name, Qt::CaseInsensitive)) {
    initial.setFamily(QFontInfo(initial).family());
  }
  dialog.setCurrentFont(initial);
  const QString shown = dialog.currentFont().family();
  const bool substituted = shown.compare(name, Qt::CaseInsensitive) != 0;
  if (substituted) {
    // The dialog's family box shows the list's choice; it is the line edit holding that name.
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
      if (edit->text() == shown) {
        edit->setText(name);
        break;
      }
    }
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QFont font = dialog.selectedFont();
  const bool otherFamily = !substituted || font.family() != shown;
  return FontChoice{otherFamily ? font.family().toStdU16String() : start.name, font.pointSizeF()};
}

std::uint32_t QtDialogs::chooseColor(std::uint32_t start) {
  if (TerminationRequested()) return start;
  const QColor initial(int(start & 0xFF), int((start >> 8) & 0xFF), int((start >> 16) & 0xFF));
  const QColor c = QColorDialog::getColor(initial);
  if (!c.isValid()) return start;
  return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) | (std::uint32_t(c.blue()) << 16);
}

std::optional<std::string> QtDialogs::chooseFileToOpen(std::u16string_view title) {
  const QString path = QFileDialog::getOpenFileName(nullptr, Q(title));
  if (path.isEmpty()) return std::nullopt;
  return QFile::encodeName(path).toStdString();
}

// --- the hook library ---

QtHookLibrary::~QtHookLibrary() {
  if (installed_) removeHook(1);
}

namespace {

std::string LibraryFileName(std::string_view name) { return "lib" + std::string(name) + ".so"; }

// The library beside the program, else the one of that name on the library path. When the one
// beside the program is there but cannot be loaded, damage says why (the loader's own words).
bool LoadByName(QLibrary& library, std::string_view name, std::string* damage = nullptr) {
  if (library.isLoaded()) return true;
  const QString beside =
      QDir(QCoreApplication::applicationDirPath()).filePath(Q(LibraryFileName(name)));
  std::string why;
  if (QFileInfo::exists(beside)) {
    if (auto cut = LibraryFileDamage(beside.toStdString())) {
      why = beside.toStdString() + ": " + *cut;
    } else {
      library.setFileName(beside);
      if (library.load()) return true;
      why = library.errorString().toStdString();
    }
  }
  library.setFileName(Q(name));
  if (library.load()) return true;
  if (damage) *damage = why;
  return false;
}

}  // namespace

std::string QtHookLibrary::fileName(std::string_view name) { return LibraryFileName(name); }

bool QtHookLibrary::load(std::string_view name) {
  name_ = std::string(name);
  return LoadByName(library_, name, &damage_);
}

std::string QtHookLibrary::damage() { return damage_; }

int QtHookLibrary::NhanDien(WindowHandle target, WindowHandle mainWindow) {
  if (!nhanDien_) {
    if (!library_.isLoaded()) return 0;
    nhanDien_ = reinterpret_cast<void*>(library_.resolve("NhanDien"));
    if (!nhanDien_) return 0;
  }
  return reinterpret_cast<hook::NhanDienProc>(nhanDien_)(target, mainWindow);
}

void QtHookLibrary::KeysHandled(std::uint32_t serial, bool readingPending) {
  if (!keysHandled_) {
    if (!library_.isLoaded()) return;
    keysHandled_ = reinterpret_cast<void*>(library_.resolve("KeysHandled"));
    if (!keysHandled_) return;
  }
  reinterpret_cast<hook::KeysHandledProc>(keysHandled_)(serial, readingPending ? 1 : 0);
}

// The library serves the keyboard on a thread of its own: nothing joins our event loop.
std::uintptr_t QtHookLibrary::installHook(std::string_view procedure) {
  if (!library_.isLoaded() || installed_) return 0;
  hookProc_ = reinterpret_cast<void*>(library_.resolve(std::string(procedure).c_str()));
  if (!hookProc_) return 0;
  if (reinterpret_cast<hook::KeyboardHookProc>(hookProc_)(hook::kHookAttach, 0, 0) < 0) return 0;
  installed_ = true;
  return 1;
}

void QtHookLibrary::removeHook(std::uintptr_t hook) {
  if (hook == 0 || !installed_ || !hookProc_) return;
  installed_ = false;
  reinterpret_cast<hook::KeyboardHookProc>(hookProc_)(hook::kHookDetach, 0, 0);
}

void QtHookLibrary::release() {
  installed_ = false;
  nhanDien_ = nullptr;
  keysHandled_ = nullptr;
  hookProc_ = nullptr;
  if (library_.isLoaded()) library_.unload();
}

// --- the picture-conversion library ---

QtImageLibrary::~QtImageLibrary() {
  for (auto& [name, library] : libraries_) library->unload();
}

std::string QtImageLibrary::libraryFile(std::string_view name) { return LibraryFileName(name); }

Conversion QtImageLibrary::convert(std::string_view library, std::string_view procedure,
                                   std::string_view source, std::string_view destination) {
  std::unique_ptr<QLibrary>& loaded = libraries_[std::string(library)];
  if (!loaded) loaded = std::make_unique<QLibrary>();
  if (!LoadByName(*loaded, library)) return Conversion::LibraryMissing;
  using Procedure = int (*)(const char*, const char*);
  auto convert = reinterpret_cast<Procedure>(loaded->resolve(std::string(procedure).c_str()));
  if (!convert) return Conversion::ProcedureMissing;
  return convert(std::string(source).c_str(), std::string(destination).c_str()) == 1
             ? Conversion::Done
             : Conversion::Failed;
}

// --- single instance, ending ---

namespace {

constexpr char kActivate[] = "activate\n";
constexpr int kAnswerWaitMs = 1000;

QString RuntimeDirectory() {
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

// The program may end without returning from main (the X connection breaking makes Qt call
// exit): the lock goes with it, so that the next start is not refused.
QLockFile* heldAtExit = nullptr;

void UnlockAtExit() {
  if (heldAtExit) heldAtExit->unlock();
}

void HoldUntilExit(QLockFile* lock) {
  static const bool registered = std::atexit(UnlockAtExit) == 0;
  if (registered) heldAtExit = lock;
}

// A copy holds its lock file open and locked (flock) while it runs. The check of the process
// number in the file misses a copy killed before it wrote it, and a number that another program
// of our name has since been given; the file's own lock tells. A file younger than a second may
// be one a starting copy has made but not yet locked.
bool HeldByNoOne(const QString& path) {
  if (QFileInfo(path).lastModified().msecsTo(QDateTime::currentDateTime()) < 1000) return false;
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

// The system's word for what stops us making the lock file.
std::string WhyNotWritable(const QString& path) {
  const QByteArray directory = QFile::encodeName(QFileInfo(path).absolutePath());
  if (::access(directory.constData(), W_OK | X_OK) != 0) return std::strerror(errno);
  const QByteArray file = QFile::encodeName(path);
  if (::access(file.constData(), F_OK) == 0 && ::access(file.constData(), R_OK | W_OK) != 0) {
    return std::strerror(errno);
  }
  return "cannot create the lock file";
}

}  // namespace

QtInstanceLock::QtInstanceLock(QString name)
    : lockPath_(QDir(RuntimeDirectory()).filePath(name + QStringLiteral(".lock"))),
      lock_(lockPath_),
      serverName_(QDir(RuntimeDirectory()).filePath(name + QStringLiteral(".socket"))) {
  lock_.setStaleLockTime(0);  // a lock left by a crashed copy is taken over (its pid is gone)
}

QtInstanceLock::~QtInstanceLock() {
  if (heldAtExit == &lock_) heldAtExit = nullptr;
}

LockResult QtInstanceLock::acquire() {
  if (!lock_.tryLock(0) && !(TakeOverFromTheDead() && lock_.tryLock(0))) {
    return lock_.error() == QLockFile::LockFailedError ? LockResult::HeldByAnotherCopy
                                                       : LockResult::Unavailable;
  }
  HoldUntilExit(&lock_);
  Listen();
  return LockResult::Acquired;
}

bool QtInstanceLock::TakeOverFromTheDead() {
  return lock_.error() == QLockFile::LockFailedError && HeldByNoOne(lockPath_) &&
         lock_.removeStaleLockFile();
}

std::string QtInstanceLock::whyUnavailable() {
  return lockPath_.toStdString() + ": " + WhyNotWritable(lockPath_);
}

void QtInstanceLock::Listen() {
  // Only the holder of the lock listens, so a socket left there is a crashed copy's.
  QLocalServer::removeServer(serverName_);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(serverName_)) return;  // a later copy then only says it is running
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
    while (QLocalSocket* client = server_->nextPendingConnection()) {
      QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      auto answer = [this, client] {
        if (!client->canReadLine()) return;
        if (client->readLine() == kActivate && activate_) activate_();
        client->write("ok\n");
        client->flush();
        client->disconnectFromServer();
      };
      QObject::connect(client, &QLocalSocket::readyRead, client, answer);
      answer();  // the request may have come with the connection
    }
  });
}

void QtInstanceLock::onActivate(std::function<void()> activate) { activate_ = std::move(activate); }

void QtInstanceLock::activateRunning() {
  QLocalSocket socket;
  socket.connectToServer(serverName_);
  if (!socket.waitForConnected(kAnswerWaitMs)) return;
  socket.write(kActivate);
  if (!socket.waitForBytesWritten(kAnswerWaitMs)) return;
  socket.waitForReadyRead(kAnswerWaitMs);
}

void QtApplication::endProgram(int exitCode) { QCoreApplication::exit(exitCode); }

// --- autostart ---

namespace {

QString AutostartFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/autostart/tavrin.desktop");
}

}  // namespace

bool QtAutostart::enabled() { return QFileInfo::exists(AutostartFile()); }

bool QtAutostart::enable(bool on) {
  const QString file = AutostartFile();
  if (!on) return !QFileInfo::exists(file) || QFile::remove(file);
  const QDir programDir(QCoreApplication::applicationDirPath());
  const QString launcher = programDir.filePath(QStringLiteral("../../bin/tavrin"));
  QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=Việt Tavrin\n");
  if (QFileInfo(launcher).isExecutable()) {
    entry += QStringLiteral("Exec=%1\n").arg(QFileInfo(launcher).canonicalFilePath());
  } else {
    entry += QStringLiteral("Exec=%1\nPath=%2\n")
                 .arg(programDir.filePath(QStringLiteral("tavrin")), QDir::currentPath());
  }
  entry += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
  QDir().mkpath(QFileInfo(file).path());
  QSaveFile out(file);
  return out.open(QIODevice::WriteOnly) && out.write(entry.toUtf8()) >= 0 && out.commit();
}

// --- pages ---

void ProgramPageSource::setHelpFiles(HelpReader read, HelpResolver resolve, HelpProblem problem) {
  readHelp_ = std::move(read);
  resolveHelp_ = std::move(resolve);
  helpProblem_ = std::move(problem);
}

std::u16string ProgramPageSource::problem(std::string_view address) {
  return IsHelpAddress(address) && helpProblem_ ? helpProblem_(address) : std::u16string();
}

namespace {

QString LocalPath(std::string_view address) {
  const QString a = Q(address);
  if (a.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) return QUrl(a).toLocalFile();
  return a;
}

}  // namespace

std::optional<std::string> ProgramPageSource::read(std::string_view address) {
  if (IsHelpAddress(address)) {
    if (!readHelp_) return std::nullopt;
    return readHelp_(address);
  }
  if (address.find("://") != std::string_view::npos &&
      !Q(address).startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) {
    return std::nullopt;  // web pages need the browser engine
  }
  QFile file(LocalPath(address));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll().toStdString();
}

std::string ProgramPageSource::resolve(std::string_view basePage, std::string_view link) {
  if (IsHelpAddress(link) || link.find("://") != std::string_view::npos) return std::string(link);
  if (IsHelpAddress(basePage)) {
    if (resolveHelp_) return resolveHelp_(basePage, link);
    return std::string(link);
  }
  const QString l = Q(link);
  if (QDir::isAbsolutePath(l) || basePage.empty()) return std::string(link);
  return QFileInfo(LocalPath(basePage)).dir().filePath(l).toStdString();
}

HtmlView* QtHtmlViews::create(QWidget* parent) { return new TextBrowserView(source_, parent); }

HtmlView* QtHtmlViews::createPane(QWidget* parent) {
  return new BrowserPane(source_, StartWebEngineProcess, parent);
}

}  // namespace tavrin::platform::qt
