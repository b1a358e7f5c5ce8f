// The shipped pages as an HTML view shows them: a text browser whose resources come from the
// help-file reader. Writes a picture of each page shown into the test folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QTextBrowser>
#include <QUrl>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/chm/help_files.h"
#include "platform/fonts/legacy_fonts.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const fs::path kProgramDir = TAVRIN_PROGRAM_DIR;

class HelpBrowser : public QTextBrowser {
 public:
  explicit HelpBrowser(tavrin::platform::HelpFiles& files) : files_(files) {}

  QVariant loadResource(int type, const QUrl& name) override {
    const auto page = files_.Read(name.toString().toStdString());
    if (!page) return QTextBrowser::loadResource(type, name);
    return QByteArray(page->data(), static_cast<qsizetype>(page->size()));
  }

 private:
  tavrin::platform::HelpFiles& files_;
};

class HelpPagesViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "help_pages_view_test";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
    tavrin::platform::LoadLegacyFonts(QString::fromStdString(kProgramDir.string()));
  }

  void SetUp() override {
    // The program's current directory holds the dictionaries under their ".chm" names.
    dir_ = fs::temp_directory_path() / ("help_pages_view_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    for (const char* name : {"hvtdu", "nomtdu", "tdviet"}) {
      fs::create_symlink(kProgramDir / (std::string(name) + ".dat"),
                         dir_ / (std::string(name) + ".chm"));
    }
    files_ = std::make_unique<tavrin::platform::HelpFiles>(dir_, kProgramDir);
    browser_ = std::make_unique<HelpBrowser>(*files_);
    browser_->resize(900, 560);
  }
  void TearDown() override {
    browser_.reset();
    fs::remove_all(dir_);
  }

  QString Show(const QUrl& address, const char* picture) {
    browser_->setSource(address);
    browser_->grab().save(QStringLiteral(TAVRIN_TEST_OUTPUT "/") + picture);
    return browser_->toPlainText();
  }

  static inline QApplication* app_ = nullptr;
  fs::path dir_;
  std::unique_ptr<tavrin::platform::HelpFiles> files_;
  std::unique_ptr<HelpBrowser> browser_;
};

TEST_F(HelpPagesViewTest, ShowsAPageOfEachDictionary) {
  EXPECT_THAT(Show(QUrl("its:hvtdu.chm::/html/hv20320.htm"), "help_han_page.png").toStdString(),
              HasSubstr("you, second person pronoun"));
  EXPECT_THAT(Show(QUrl("its:nomtdu.chm::/n20320.htm"), "help_nom_page.png").toStdString(),
              HasSubstr("V1-4B35"));
  EXPECT_THAT(Show(QUrl("its:tdviet.chm::/vvieetj.htm"), "help_viet_page.png").toStdString(),
              HasSubstr("việt"));
  EXPECT_THAT(
      Show(QUrl("its:nomtdu.chm::/vanhoc/vantho.htm"), "help_classics_page.png").toStdString(),
      HasSubstr("床"));
  EXPECT_THAT(Show(QUrl("its:hvtdu.chm::/html/tongmuc.htm"), "help_radicals.png").toStdString(),
              HasSubstr("214"));
  EXPECT_THAT(Show(QUrl("its:hvtdu.chm::/html\\khoidong.htm"), "help_start_page.png").toStdString(),
              HasSubstr("Ctrl+Alt+Space"));
}

// The view resolves a page's relative links as URLs against the page's address; with slashes in
// the addresses they land on pages of the same file.
TEST_F(HelpPagesViewTest, RelativeLinksResolveAsUrls) {
  Show(QUrl("its:hvtdu.chm::/html/hv20320.htm"), "help_han_page.png");
  const QUrl radicals = browser_->source().resolved(QUrl("tongmuc.htm"));
  EXPECT_EQ(radicals.toString(), "its:hvtdu.chm::/html/tongmuc.htm");
  EXPECT_THAT(Show(radicals, "help_radicals.png").toStdString(), HasSubstr("214"));

  Show(QUrl("its:nomtdu.chm::/vanhoc/vantho.htm"), "help_classics_page.png");
  const QUrl guide = browser_->source().resolved(QUrl("../Chidannhanh.htm"));
  EXPECT_EQ(guide.toString(), "its:nomtdu.chm::/Chidannhanh.htm");
  EXPECT_THAT(Show(guide, "help_quick_guide.png").toStdString(), HasSubstr("98"));

  // The program's own addresses have a backslash, which a URL keeps as "%5C": a relative link
  // then resolves with the reader, not as a URL.
  Show(QUrl("its:hvtdu.chm::/html\\khoidong.htm"), "help_start_page.png");
  EXPECT_EQ(files_->Resolve(browser_->source().toString().toStdString(), "tongmuc.htm"),
            "its:hvtdu.chm::/html/tongmuc.htm");
}

}  // namespace
