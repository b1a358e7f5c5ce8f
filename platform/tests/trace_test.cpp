#include "platform/trace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "platform/fake/offscreen.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/text_browser_view.h"

namespace tavrin::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class TraceFile : public ::testing::Test {
 protected:
  std::string path() const { return dir_.filePath(QStringLiteral("trace.txt")).toStdString(); }
  QTemporaryDir dir_;
};

TEST_F(TraceFile, OneLinePerEventFieldsByTabsAppended) {
  std::ofstream(path()) << "earlier\n";
  Trace trace(path().c_str());
  ASSERT_TRUE(trace.on());
  trace.navigate("WPopup", "WebBrowser1", "its:hvtdu.chm::/html\\hv20320.htm");
  trace.message(u"Vi\u1EC7t Tavrin th\u00F4ng b\u00E1o", u"one\ttwo\r\nthree", "Cancel");
  trace.clipboardWritten("text/rtf text/plain");
  trace.soundPlayed(44100);
  const std::string program = program_invocation_short_name;
  EXPECT_THAT(
      Lines(path()),
      ElementsAre("earlier", "WPopup\tnavigate\tWebBrowser1\tits:hvtdu.chm::/html\\\\hv20320.htm",
                  program + "\tmessage\tVi\xE1\xBB\x87t Tavrin th\xC3\xB4ng b\xC3\xA1o"
                            "\tone\\ttwo\\r\\nthree\tCancel",
                  program + "\tclipboard\ttext/rtf text/plain", program + "\tsound\t44100"));
}

TEST_F(TraceFile, ADocumentIsCutAfterTwoHundredCharactersAPairBeingOne) {
  Trace trace(path().c_str());
  std::u16string html(199, u'a');
  html += u"\U00020000tail";
  trace.documentWritten("TavrinU", "WebBrowser2", html);
  trace.documentWritten("TavrinU", "WebBrowser2", u"<b>short</b>");
  EXPECT_THAT(Lines(path()), ElementsAre("TavrinU\twrite\tWebBrowser2\t" + std::string(199, 'a') +
                                             "\xF0\xA0\x80\x80",
                                         "TavrinU\twrite\tWebBrowser2\t<b>short</b>"));
}

TEST_F(TraceFile, WithoutAFileNothingIsWritten) {
  for (const char* none : {static_cast<const char*>(nullptr), ""}) {
    Trace trace(none);
    EXPECT_FALSE(trace.on());
    trace.programStarted(u"Tabwright.exe");  // no file appears, nothing fails
  }
  Trace unwritable((dir_.path() + QStringLiteral("/no/such/dir/trace.txt")).toStdString().c_str());
  EXPECT_FALSE(unwritable.on());
  EXPECT_THAT(QDir(dir_.path()).entryList(QDir::Files), IsEmpty());
}

// The program's trace, named by the environment before its first use.
const std::string& ProgramTracePath() {
  static const std::string path = [] {
    static QTemporaryDir dir;
    std::string p = dir.filePath(QStringLiteral("program-trace.txt")).toStdString();
    setenv("TAVRIN_TRACE", p.c_str(), 1);
    return p;
  }();
  return path;
}

// Every real implementation reports what it shows and does.
TEST(ProgramTrace, TheRealServicesReportThroughIt) {
  const std::string path = ProgramTracePath();
  fake::OffscreenApplication();
  const std::size_t before = Lines(path).size();
  const std::string program = program_invocation_short_name;

  fake::FakePageSource pages;
  pages.pages["its:hvtdu.chm::/html\\hv36234.htm"] = "<p>\xE8\xB6\x8A</p>";
  QWidget window;
  window.setObjectName(QStringLiteral("WPopup"));
  qt::TextBrowserView view(pages, &window);
  view.setObjectName(QStringLiteral("WebBrowser1"));
  view.navigate("its:hvtdu.chm::/html\\hv36234.htm");
  view.loadPending();
  view.write(u"<p>Data not yet !</p>");

  struct : qt::QtClipboard {  // the paste for one Control+V needs X and is not traced here
    void offerPaste(std::string_view, std::u16string_view, std::function<void()>) override {}
  } clipboard;
  clipboard.setRichText("{\\rtf1 x}", u"x");
  clipboard.setText(u"&#20320;");

  qt::QtPrograms programs;
  ASSERT_TRUE(programs.start(u"true.exe --flag"));
  ASSERT_FALSE(programs.start(u"NoSuchCompanion.exe"));  // nothing started, nothing traced

  QTimer::singleShot(0, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
      box->button(QMessageBox::Cancel)->click();
  });
  qt::QtMessages messages;
  EXPECT_EQ(messages.show(u"Mu\u1ED1n \u0111\u00F3ng ?", u"T", Buttons::OkCancel, Icon::None),
            Answer::Cancel);

  std::vector<std::string> lines = Lines(path);
  lines.erase(lines.begin(), lines.begin() + std::ptrdiff_t(before));
  EXPECT_THAT(lines,
              ElementsAre("WPopup\tnavigate\tWebBrowser1\tits:hvtdu.chm::/html\\\\hv36234.htm",
                          "WPopup\twrite\tWebBrowser1\t<p>Data not yet !</p>",
                          program + "\tclipboard\ttext/rtf application/rtf text/plain",
                          program + "\tclipboard\ttext/plain", program + "\tstart\ttrue.exe --flag",
                          program + "\tmessage\tT\tMu\xE1\xBB\x91n \xC4\x91\xC3\xB3ng ?\tCancel"));
}

}  // namespace
}  // namespace tavrin::platform
