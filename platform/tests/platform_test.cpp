#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QStyleHints>
#include <QSysInfo>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <thread>

#include <X11/keysym.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/chm/help_files.h"
#include "platform/fake/fake_platform.h"
#include "platform/fake/offscreen.h"
#include "platform/fonts/legacy_fonts.h"
#include "platform/keys.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/text_browser_view.h"
#include "platform/tray_icon.h"

namespace tavrin::platform {
namespace {

using ::testing::ElementsAre;

TEST(Keys, EveryProgramKeyRoundTripsThroughKeysymAndQtKey) {
  platform::fake::OffscreenApplication();
  const int keys[] = {kVkBack,   kVkEscape, kVkSpace, kVkUp,    kVkDown,   kVkLeft,
                      kVkDelete, kVkEnd,    kVkHome,  kVkComma, kVkPeriod, kVkControl,
                      kVkShift,  '0',       '9',      'A',      'Z',       112};
  for (int vk : keys) {
    const auto keysym = KeysymOfVirtualKey(vk);
    ASSERT_TRUE(keysym) << vk;
    EXPECT_EQ(VirtualKeyOfKeysym(*keysym), vk) << vk;
    const auto qtKey = QtKeyOfVirtualKey(vk);
    ASSERT_TRUE(qtKey) << vk;
    EXPECT_EQ(VirtualKeyOfQtKey(*qtKey), vk) << vk;
  }
  EXPECT_EQ(KeysymOfVirtualKey('C'), XK_c);  // the unshifted key
  EXPECT_EQ(VirtualKeyOfKeysym(XK_C), 'C');
  EXPECT_EQ(VirtualKeyOfQtKey(Qt::Key_Comma), kVkComma);
  EXPECT_FALSE(KeysymOfVirtualKey(kHotImeOnOff));  // hot-key codes are no keys
}

TEST(TrayIconRecord, FillsTheEightyEightBytesAndCutsTheTip) {
  const auto r = MakeTrayIconRecord(0x01020304, 1, 7, kMouseMove, 9, "Left Mouse = Tra chu");
  const auto b = r.bytes();
  EXPECT_EQ(b.size(), 88u);
  EXPECT_THAT(std::vector<int>(b.begin(), b.begin() + 8), ElementsAre(88, 0, 0, 0, 4, 3, 2, 1));
  EXPECT_EQ(b[16], 0x00);
  EXPECT_EQ(b[17], 0x02);  // callback message 0x200
  EXPECT_EQ(r.tipText(), "Left Mouse = Tra chu");
  EXPECT_EQ(b[24 + 20], 0);

  const std::string longTip(70, 'x');
  const auto cut = MakeTrayIconRecord(1, 1, 7, kMouseMove, 0, longTip);
  EXPECT_EQ(cut.tipText(), std::string(63, 'x'));  // always NUL-terminated
}

class BrowserView : public ::testing::Test {
 protected:
  bool appReady_ = (platform::fake::OffscreenApplication(), true);
  fake::FakePageSource pages;
  qt::TextBrowserView view{pages, nullptr};
};

TEST_F(BrowserView, LoadsOnTheNextTurnOfTheEventLoopAndKeepsHistory) {
  pages.pages["its:a.chm::/one.htm"] = "<p>one</p>";
  pages.pages["its:a.chm::/two.htm"] = "<meta charset=utf-8><p>hai ch\xe1\xbb\xaf</p>";
  view.navigate("its:a.chm::/one.htm");
  EXPECT_EQ(view.address(), "");  // not yet loaded
  QCoreApplication::processEvents();
  EXPECT_EQ(view.address(), "its:a.chm::/one.htm");
  EXPECT_EQ(view.document(), u"one");
  view.navigate("its:a.chm::/two.htm");
  view.loadPending();
  EXPECT_EQ(view.document(), u"hai chữ");
  view.back();
  EXPECT_EQ(view.document(), u"one");
  view.forward();
  EXPECT_EQ(view.address(), "its:a.chm::/two.htm");
  view.navigate("its:a.chm::/two.htm");  // the page on show again, as the candidate page is
  view.loadPending();
  view.back();
  EXPECT_EQ(view.document(), u"one");
  view.forward();
  view.navigate("about:blank");
  view.loadPending();
  EXPECT_EQ(view.document(), u"");
}

TEST_F(BrowserView, FailedNavigationLetsTheHandlerWriteItsOwnPage) {
  std::string failed;
  std::u16string problem;
  view.onNavigateError([&](std::string_view address, std::u16string_view why, bool& cancel) {
    failed = std::string(address);
    problem = why;
    cancel = true;
    view.write(u"<b>Data not yet !</b>");
  });
  view.navigate("its:hvtdu.chm::/html\\khoidong.htm");
  view.loadPending();
  EXPECT_EQ(failed, "its:hvtdu.chm::/html\\khoidong.htm");
  EXPECT_EQ(problem, u"");
  EXPECT_EQ(view.document(), u"Data not yet !");
  // A damaged file is said to be one.
  pages.problems["its:tvhelp.chm::/index.htm"] = u"Tệp tvhelp.chm hỏng";
  view.navigate("its:tvhelp.chm::/index.htm");
  view.loadPending();
  EXPECT_EQ(problem, u"Tệp tvhelp.chm hỏng");

  view.onNavigateError({});
  view.navigate("missing.htm");
  view.loadPending();
  EXPECT_EQ(view.document(), u"The page cannot be displayed.");
}

// The candidate page as the candidate window writes it, with two candidates.
constexpr char kCandidatePage[] =
    "<META content=\"text/html; charset=x-user-defined\" http-equiv=Content-Type>\r\n"
    "<FONT FACE=\"Lotusink U\" COLOR=\"#004466\" style=\"font-size: 18 pt\">\r\n"
    "<P>&#36234;.&#31908;</P>\r\n"
    "</FONT>\r\n"
    "<script language=\"javascript\">function click() {if (event.button==2) {alert('Khong co "
    "menu cho nut phai!')}}document.onmousedown=click</script>\r\n";

QTextCharFormat FormatAt(qt::TextBrowserView& view, char16_t character) {
  const QString text = view.toPlainText();
  const qsizetype at = text.indexOf(QChar(character));
  if (at < 0) return {};
  QTextCursor cursor(view.QTextBrowser::document());
  cursor.setPosition(int(at) + 1);  // the format of the character before the cursor
  return cursor.charFormat();
}

TEST_F(BrowserView, ShowsTheCandidatePageAtTheEighteenPointsItAsksFor) {
  pages.pages["temp.htm"] = kCandidatePage;
  view.navigate("temp.htm");
  view.loadPending();
  ASSERT_EQ(view.document().substr(0, 3), u"越.粤");
  for (char16_t c : {u'越', u'粤'}) {
    const QTextCharFormat format = FormatAt(view, c);
    EXPECT_DOUBLE_EQ(format.fontPointSize(), 18.0);
    EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{QStringLiteral("Lotusink U")});
    EXPECT_EQ(format.foreground().color(), QColor(0x00, 0x44, 0x66));
    // Drawn at 18 pt: 24 pixels at the 96 dots per inch of the offscreen screen (12 without
    // the joined unit: the view's default 9 pt).
    ASSERT_EQ(view.logicalDpiY(), 96);
    EXPECT_EQ(qRound(format.font().pointSizeF() * view.logicalDpiY() / 72.0), 24);
  }
  // The page itself is not touched.
  EXPECT_EQ(pages.pages["temp.htm"], kCandidatePage);
  EXPECT_EQ(*pages.read("temp.htm"), kCandidatePage);
}

// Every page, however it comes (navigated to, shown from memory, written), keeps the margins of
// the browser the pages were made for, and shows its own content.
TEST_F(BrowserView, EveryPageKeepsTheBodyMarginsItWasWrittenFor) {
  pages.pages["its:a.chm::/one.htm"] = "<p>one</p>";
  const auto margins = [&] {
    const QTextFrameFormat f = view.QTextBrowser::document()->rootFrame()->frameFormat();
    return std::vector<double>{f.topMargin(), f.bottomMargin(), f.leftMargin(), f.rightMargin()};
  };
  view.navigate("its:a.chm::/one.htm");
  view.loadPending();
  EXPECT_THAT(margins(), ElementsAre(15, 15, 10, 10));
  EXPECT_EQ(view.document(), u"one");
  view.show("temp.htm", u"<p>&#36234;</p>");
  EXPECT_THAT(margins(), ElementsAre(15, 15, 10, 10));
  EXPECT_EQ(view.document(), u"越");
  view.write(u"<body bgcolor=\"#EEFFEE\">Data not yet !</body>");
  EXPECT_THAT(margins(), ElementsAre(15, 15, 10, 10));
  EXPECT_EQ(view.document(), u"Data not yet !");
}

TEST_F(BrowserView, WrittenDocumentsGetTheirSpacedSizesToo) {
  view.write(u"<p style='font-size:\t13 px'>a</p><p style=\"font-size: 9pt\">b</p>");
  EXPECT_EQ(FormatAt(view, u'a').font().pixelSize(), 13);
  EXPECT_DOUBLE_EQ(FormatAt(view, u'b').fontPointSize(), 9.0);
}

TEST(JoinCssLengths, JoinsNumberAndUnitOnlyWhereCssIs) {
  platform::fake::OffscreenApplication();
  EXPECT_EQ(qt::JoinCssLengths(QStringLiteral("<FONT style=\"font-size: 18 pt\">x</FONT>")),
            QStringLiteral("<FONT style=\"font-size: 18pt\">x</FONT>"));
  EXPECT_EQ(qt::JoinCssLengths(QStringLiteral("<p STYLE='color:red; Font-Size :  .5  EM'>")),
            QStringLiteral("<p STYLE='color:red; Font-Size :  .5EM'>"));
  EXPECT_EQ(qt::JoinCssLengths(QStringLiteral(
                "<style>\np { font-size: 12 px; }\n</style><p>font-size: 18 pt</p>")),
            QStringLiteral("<style>\np { font-size: 12px; }\n</style><p>font-size: 18 pt</p>"));
  // Valid sizes, other properties and numbers without a unit stay as they are.
  for (const char* same : {"<p style=\"font-size: 18pt\">", "<p style=\"width: 18 pt\">",
                           "<p style=\"font-size: 18 points\">", "<font size=4>18 pt</font>"}) {
    EXPECT_EQ(qt::JoinCssLengths(QString::fromLatin1(same)), QString::fromLatin1(same)) << same;
  }
}

// The tray icons show their owner windows' icons; a double click is one left button down and
// one double click, whichever way the tray delivers it.
class TrayIcons : public ::testing::Test {
 protected:
  static QIcon Filled(QColor colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
  }
  static TrayIconRecord TrayRecord(QWidget& owner, const char* tip = "tip") {
    return MakeTrayIconRecord(std::uint32_t(owner.winId()), 1, 7, kMouseMove, 0, tip);
  }
  void SetUp() override {
    first.setWindowIcon(Filled(Qt::red));
    second.setWindowIcon(Filled(Qt::green));
  }
  void Add(QWidget& owner) {
    tray.notifyIcon(TrayAction::Add, TrayRecord(owner),
                    [this](int message) { messages.push_back(message); });
  }
  void Activate(QWidget& owner, QSystemTrayIcon::ActivationReason reason) {
    emit tray.icon(std::uint32_t(owner.winId()), 1)->activated(reason);
  }

  bool appReady_ = (platform::fake::OffscreenApplication(), true);
  qt::QtTrayIcons tray;
  QWidget first, second;
  std::vector<int> messages;
};

TEST_F(TrayIcons, EachShowsItsOwnersIcon) {
  Add(first);
  Add(second);
  const QImage a = tray.icon(std::uint32_t(first.winId()), 1)->icon().pixmap(16, 16).toImage();
  const QImage b = tray.icon(std::uint32_t(second.winId()), 1)->icon().pixmap(16, 16).toImage();
  EXPECT_EQ(a.pixelColor(8, 8), QColor(Qt::red));
  EXPECT_EQ(b.pixelColor(8, 8), QColor(Qt::green));
  EXPECT_EQ(tray.icon(std::uint32_t(second.winId()), 1)->toolTip(), QStringLiteral("tip"));
  EXPECT_TRUE(tray.notifyIcon(TrayAction::Delete, TrayRecord(first), {}));
  EXPECT_EQ(tray.icon(std::uint32_t(first.winId()), 1), nullptr);
}

TEST_F(TrayIcons, ADoubleClickIsOneDownAndOneDoubleClickOnEveryKindOfTray) {
  Add(first);
  // Qt's own tray window (XEmbed): Trigger for the first press, DoubleClick for the second.
  Activate(first, QSystemTrayIcon::Trigger);
  Activate(first, QSystemTrayIcon::DoubleClick);
  EXPECT_THAT(messages, ElementsAre(kMouseLeftDown, kMouseLeftDouble));
  messages.clear();
  // A StatusNotifierItem host: a Trigger for each press, no DoubleClick.
  Activate(first, QSystemTrayIcon::Trigger);
  Activate(first, QSystemTrayIcon::Trigger);
  Activate(first, QSystemTrayIcon::DoubleClick);  // were it to come as well, it adds nothing
  EXPECT_THAT(messages, ElementsAre(kMouseLeftDown, kMouseLeftDouble));
  messages.clear();
  // A third quick press begins a new click; the right and middle buttons are single presses.
  Activate(first, QSystemTrayIcon::Trigger);
  Activate(first, QSystemTrayIcon::Trigger);
  Activate(first, QSystemTrayIcon::Trigger);
  Activate(first, QSystemTrayIcon::Context);
  Activate(first, QSystemTrayIcon::Trigger);
  Activate(first, QSystemTrayIcon::MiddleClick);
  EXPECT_THAT(messages, ElementsAre(kMouseLeftDown, kMouseLeftDouble, kMouseLeftDown,
                                    kMouseRightDown, kMouseLeftDown, kMouseMiddleDown));
}

TEST_F(TrayIcons, TwoPressesFurtherApartThanTheDoubleClickTimeAreTwoPresses) {
  QStyleHints* hints = QGuiApplication::styleHints();
  const int saved = hints->mouseDoubleClickInterval();
  hints->setMouseDoubleClickInterval(50);
  Add(first);
  Activate(first, QSystemTrayIcon::Trigger);
  QThread::msleep(120);
  Activate(first, QSystemTrayIcon::Trigger);
  hints->setMouseDoubleClickInterval(saved);
  EXPECT_THAT(messages, ElementsAre(kMouseLeftDown, kMouseLeftDown));
}

TEST(ProgramPageSource, ReadsFilesAndAsksTheHelpReaderForItsPages) {
  platform::fake::OffscreenApplication();
  QTemporaryDir dir;
  QFile page(dir.filePath("a.htm"));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write("<p>x</p>");
  page.close();
  qt::ProgramPageSource source;
  const std::string path = dir.filePath("a.htm").toStdString();
  EXPECT_EQ(source.read(path), "<p>x</p>");
  EXPECT_EQ(source.read("file://" + path), "<p>x</p>");
  EXPECT_EQ(source.resolve(path, "b.htm"), dir.filePath("b.htm").toStdString());
  EXPECT_FALSE(source.read("its:hvtdu.chm::/html\\khoidong.htm"));  // no reader yet
  EXPECT_FALSE(source.read("http://example.org/"));

  source.setHelpFiles(
      [](std::string_view a) -> std::optional<std::string> { return "page of " + std::string(a); },
      [](std::string_view base, std::string_view link) {
        return std::string(base) + "|" + std::string(link);
      });
  EXPECT_EQ(source.read("its:x.chm::/p.htm"), "page of its:x.chm::/p.htm");
  EXPECT_EQ(source.resolve("its:x.chm::/d\\p.htm", "q.htm"), "its:x.chm::/d\\p.htm|q.htm");
}

TEST(ProgramPageSource, ShowsHelpFilePagesAndFollowsTheirLinks) {
  platform::fake::OffscreenApplication();
  HelpFiles help(TAVRIN_CHM_FIXTURES, TAVRIN_CHM_FIXTURES);
  qt::ProgramPageSource source;
  source.setHelpFiles([&](std::string_view a) { return help.Read(a); },
                      [&](std::string_view b, std::string_view l) { return help.Resolve(b, l); });
  qt::TextBrowserView view(source, nullptr);
  view.navigate("its:reader.chm::/html\\start.htm");
  view.loadPending();
  EXPECT_NE(view.document().find(u"start page"), std::u16string::npos);
  emit view.anchorClicked(QUrl(QStringLiteral("sub\\Deep.htm#x")));
  view.loadPending();
  EXPECT_EQ(view.address(), "its:reader.chm::/html/sub/Deep.htm#x");
  EXPECT_EQ(source.read(view.address()), help.Read("its:reader.chm::/html/sub/Deep.htm"));
  emit view.anchorClicked(QUrl(QStringLiteral("../start.htm")));
  view.loadPending();
  EXPECT_EQ(view.address(), "its:reader.chm::/html/start.htm");
  EXPECT_NE(view.document().find(u"start page"), std::u16string::npos);
}

TEST(QtSettingsStore, KeepsTextValuesInAnIniFileOfTheApplication) {
  platform::fake::OffscreenApplication();
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  qt::QtSettingsStore store;
  EXPECT_EQ(store.value("VietTavrinU2004", "Settings", "VN Code"), std::nullopt);
  store.setValues("VietTavrinU2004", "Settings",
                  {{"VN Code", u"TCVN3"}, {"Nom Font Name", u"Nôm"}});
  EXPECT_EQ(store.value("VietTavrinU2004", "Settings", "VN Code"), u"TCVN3");
  EXPECT_EQ(store.value("VietTavrinU2004", "Settings", "Nom Font Name"), u"Nôm");
  EXPECT_EQ(store.value("VietTavrinU2004", "Other", "VN Code"), std::nullopt);
  QFile ini(config.filePath("VietTavrinU2004.ini"));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QByteArray text = ini.readAll();
  EXPECT_TRUE(text.contains("[Settings]")) << text.toStdString();
  EXPECT_TRUE(text.contains("VN%20Code=TCVN3")) << text.toStdString();
}

// A save replaces the file in one rename and keeps what it does not write; what a killed save
// left beside the file goes with the next, and none leaves a lock file.
TEST(QtSettingsStore, ASaveReplacesTheFileWholeAndLeavesNothingBeside) {
  platform::fake::OffscreenApplication();
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  {
    QFile ini(config.filePath("VietTavrinU2004.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Other]\nkept=1\n[Settings]\nVN%20Code=VNI-WIN\nSystem%2098=True\n");
  }
  ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("VietTavrinU2004.ini.saving-Ab12Cd/x")));
  const QString before = QFileInfo(config.filePath("VietTavrinU2004.ini")).canonicalFilePath();
  qt::QtSettingsStore store;
  store.setValues("VietTavrinU2004", "Settings", {{"VN Code", u"TCVN3"}, {"VN Font Size", u"14"}});
  EXPECT_EQ(QDir(config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QStringLiteral("VietTavrinU2004.ini")});
  EXPECT_EQ(QFileInfo(before).canonicalFilePath(), before);
  EXPECT_EQ(store.value("VietTavrinU2004", "Settings", "VN Code"), u"TCVN3");
  EXPECT_EQ(store.value("VietTavrinU2004", "Settings", "VN Font Size"), u"14");
  EXPECT_EQ(store.value("VietTavrinU2004", "Settings", "System 98"), u"True");
  EXPECT_EQ(store.value("VietTavrinU2004", "Other", "kept"), u"1");
}

TEST(QtPrograms, StartsByBareNameWithoutWaiting) {
  platform::fake::OffscreenApplication();
  qt::QtPrograms programs;
  EXPECT_TRUE(programs.start(u"true.exe"));  // found on the search path
  EXPECT_FALSE(programs.start(u"NoSuchCompanion.exe"));
  EXPECT_FALSE(programs.start(u""));
}

// Answers the font dialog once it is open: what its line edits show, after change ran on it.
class FontDialogAnswer {
 public:
  FontDialogAnswer(bool accept, std::function<void(QFontDialog&)> change = {}) {
    QTimer::singleShot(0, [this, accept, change] {
      auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      family = dialog->currentFont().family();
      for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) shown += edit->text();
      if (change) change(*dialog);
      accept ? dialog->accept() : dialog->reject();
    });
  }
  QString family;  // the list's choice
  QStringList shown;
};

TEST(QtDialogs, TheFontDialogStartsOnTheNamedFamilyAlsoWhenTheDesktopLacksIt) {
  platform::fake::OffscreenApplication();
  qt::QtDialogs dialogs;
  ASSERT_FALSE(QFontDatabase::families().contains(QStringLiteral("Lotusink U")));
  {
    FontDialogAnswer ok(true);
    EXPECT_EQ(dialogs.chooseFont(u"Chon Font xuat ra chu Han", {u"Lotusink U", 16}),
              (FontChoice{u"Lotusink U", 16}));
    EXPECT_TRUE(ok.shown.contains(QStringLiteral("Lotusink U")))
        << ok.shown.join(u'|').toStdString();
  }
  const QString other = QFontDatabase::families().value(0);
  ASSERT_FALSE(other.isEmpty());
  {
    FontDialogAnswer chooseAnother(true,
                                   [&](QFontDialog& d) { d.setCurrentFont(QFont(other, 20)); });
    EXPECT_EQ(dialogs.chooseFont(u"F", {u"Lotusink U", 16}),
              (FontChoice{other.toStdU16String(), 20}));
  }
  {
    FontDialogAnswer ok(true);  // a family the desktop has answers as chosen
    EXPECT_EQ(dialogs.chooseFont(u"F", {other.toStdU16String(), 12}),
              (FontChoice{other.toStdU16String(), 12}));
  }
  {
    FontDialogAnswer cancel(false);
    EXPECT_EQ(dialogs.chooseFont(u"F", {u"Lotusink U", 16}), std::nullopt);
  }
}

TEST(QtDialogs, TheLegacyFontsTheProgramLoadsAreChosenInTheList) {
  platform::fake::OffscreenApplication();
  LoadLegacyFonts(QStringLiteral(TAVRIN_PROGRAM_DIR));
  qt::QtDialogs dialogs;
  for (const char16_t* family : {u".VnTime", u"VNI-Times", u"VNtimes new roman", u".VnArial"}) {
    FontDialogAnswer ok(true);
    EXPECT_EQ(dialogs.chooseFont(u"Chon Font hien thi chu Viet", {family, 12}),
              (FontChoice{family, 12}));
    EXPECT_EQ(ok.family, QString::fromStdU16String(family));
  }
}

TEST(QtInstanceLock, ALaterCopyAsksTheRunningOneToComeToTheFront) {
  platform::fake::OffscreenApplication();
  QTemporaryDir runtime;
  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  qt::QtInstanceLock running(QStringLiteral("LockTest"));
  ASSERT_EQ(running.acquire(), LockResult::Acquired);
  int asked = 0;
  running.onActivate([&] { ++asked; });
  qt::QtInstanceLock later(QStringLiteral("LockTest"));
  EXPECT_EQ(later.acquire(), LockResult::HeldByAnotherCopy);

  // The later copy waits for the answer, which the running one gives from its event loop.
  std::atomic<bool> answered = false;
  QElapsedTimer waited;
  waited.start();
  std::thread second([&] {
    later.activateRunning();
    answered = true;
  });
  while (!answered && waited.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  second.join();
  EXPECT_EQ(asked, 1);
  EXPECT_LT(waited.elapsed(), 1000);  // answered, not given up on
}

// What a killed copy leaves: a file it had no time to fill, or one naming a process number that
// a program of our name has since been given (here our own).
TEST(QtInstanceLock, ALockLeftByAKilledCopyIsTakenOver) {
  platform::fake::OffscreenApplication();
  QTemporaryDir runtime;
  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  const QString reused = QStringLiteral("%1\n%2\n%3\n")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QCoreApplication::applicationName(), QSysInfo::machineHostName());
  for (const QString& left : {QString(), reused}) {
    QFile file(runtime.filePath(QStringLiteral("LockTest.lock")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(left.toUtf8());
    file.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime);
    file.close();
    qt::QtInstanceLock lock(QStringLiteral("LockTest"));
    EXPECT_EQ(lock.acquire(), LockResult::Acquired) << left.toStdString();
  }
}

// The library by a name, as the program loads it: missing, without the procedure, and the
// procedure's own failure, for the window's messages.
TEST(QtImageLibrary, AnswersWhatBecameOfTheConversion) {
  qt::QtImageLibrary images;
  QTemporaryDir dir;
  const std::string missing = dir.filePath("missing.bmp").toStdString();
  const std::string out = dir.filePath("out.jpg").toStdString();
  EXPECT_EQ(images.libraryFile("imgconv"), "libimgconv.so");
  EXPECT_EQ(images.convert("no-such-library", "BMPtoJPG", missing, out),
            Conversion::LibraryMissing);
  EXPECT_EQ(images.convert("z", "BMPtoJPG", missing, out), Conversion::ProcedureMissing);
  EXPECT_EQ(images.convert(TAVRIN_PROGRAM_DIR "/libimgconv.so", "BMPtoJPG", missing, out),
            Conversion::Failed);
}

TEST(QtClipboard, OffersThePictureInEveryFormat) {
  fake::OffscreenApplication();
  struct PictureClipboard : qt::QtClipboard {  // the one-paste offer is X11's own
    void offerPaste(std::string_view, std::u16string_view, std::function<void()>) override {}
  } clipboard;
  ASSERT_TRUE(clipboard.setImage({{"image/png", "png bytes"}, {"image/bmp", "bmp bytes"}}));
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->data("image/png"), "png bytes");
  EXPECT_EQ(data->data("image/bmp"), "bmp bytes");
  EXPECT_FALSE(clipboard.setImage({}));
}

TEST(FakePlatform, RecordsCallsInOrderAndAnswersAsScripted) {
  fake::FakePlatform fake;
  Platform p = fake.platform();
  fake.answers.push_back(Answer::Cancel);
  EXPECT_EQ(p.messages.show(u"Muốn đóng ?", u"T", Buttons::OkCancel, Icon::None), Answer::Cancel);
  p.keyboard.sendKey(kVkControl, 29, false);
  EXPECT_EQ(p.dialogs.chooseFont(u"F", {u"Arial", 12}), (FontChoice{u"Arial", 12}));
  EXPECT_THAT(
      fake.calls(),
      ElementsAre(fake::Call("Message", u"Muốn đóng ?", u"T", Buttons::OkCancel, Icon::None),
                  "Key(17, 29, \"down\")", "FontDialog(\"F\", \"Arial\", \"12.000000\")"));
}

}  // namespace
}  // namespace tavrin::platform
