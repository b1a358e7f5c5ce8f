#include "tools/hh/help_window.h"

#include <QAction>
#include <QLineEdit>
#include <QTreeWidget>
#include <QUrl>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/fake/offscreen.h"
#include "platform/platform.h"
#include "platform/qt/text_browser_view.h"
#include "text/u16.h"

namespace tavrin::hh {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const fs::path kProgramDir = TAVRIN_PROGRAM_DIR;

class RecordedMessages : public platform::Messages {
 public:
  platform::Answer show(std::u16string_view text, std::u16string_view, platform::Buttons,
                        platform::Icon) override {
    shown.push_back(text::ToUtf8(text));
    return platform::Answer::Ok;
  }
  std::vector<std::string> shown;
};

// The guide and the Hán dictionary side by side in a folder of their own, as the program
// directory holds them once the main program has named the dictionaries ".chm"; the program
// directory given to the viewer is empty, so a link to the dictionary can only find it beside
// the guide.
class HelpWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::fake::OffscreenApplication();
    fs::create_directories(folder_.path() / "help");
    fs::create_directories(folder_.path() / "program");
    fs::create_symlink(kProgramDir / "tvhelp.chm", folder_.path() / "help" / "tvhelp.chm");
    fs::create_symlink(kProgramDir / "hvtdu.dat", folder_.path() / "help" / "hvtdu.chm");
  }

  std::unique_ptr<HelpWindow> Open(std::string_view argument) {
    auto window = OpenHelpWindow(argument, folder_.path(), folder_.path() / "program", messages_);
    if (window) window->view()->loadPending();
    return window;
  }

  std::string Shown(HelpWindow& window) { return text::ToUtf8(window.view()->document()); }

  static std::vector<std::string> Titles(const QTreeWidgetItem* item) {
    std::vector<std::string> titles;
    for (int i = 0; i < item->childCount(); ++i) {
      titles.push_back(item->child(i)->text(0).toStdString());
    }
    return titles;
  }

  platform::fake::TemporaryWorkingDirectory folder_;
  RecordedMessages messages_;
};

TEST_F(HelpWindowTest, ShowsTheGuidesContentsAndItsFirstPage) {
  auto window = Open("help/tvhelp.chm");
  ASSERT_TRUE(window);
  QTreeWidget* tree = window->tree();
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  EXPECT_EQ(tree->topLevelItem(0)->text(0).toStdString(), "Việt Tavrin 2004 - Trợ giúp");
  EXPECT_THAT(Titles(tree->topLevelItem(0)),
              ElementsAre("Cửa sổ chính", "Thực đơn chính", "Thâu nhập pháp", "Phím tắt",
                          "Cửa sổ xem nhanh", "Cấu hình", "Chương trình phụ"));
  EXPECT_EQ(window->view()->address(), "its:tvhelp.chm::/index.htm");
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
  EXPECT_THAT(Shown(*window), HasSubstr("Việt Tavrin giúp viết và đọc tiếng Việt"));
}

TEST_F(HelpWindowTest, ClickingATopicShowsItsPageAndBackAndForwardReturn) {
  auto window = Open((folder_.path() / "help" / "tvhelp.chm").string());  // a full path
  ASSERT_TRUE(window);
  QTreeWidgetItem* keys = window->tree()->topLevelItem(0)->child(3);
  window->tree()->setCurrentItem(keys);
  window->view()->loadPending();
  EXPECT_EQ(window->view()->address(), "its:tvhelp.chm::/phimtat.htm");
  EXPECT_THAT(Shown(*window), HasSubstr("Phím tắt"));

  window->backAction()->trigger();
  EXPECT_EQ(window->view()->address(), "its:tvhelp.chm::/index.htm");
  window->forwardAction()->trigger();
  EXPECT_EQ(window->view()->address(), "its:tvhelp.chm::/phimtat.htm");
}

TEST_F(HelpWindowTest, ALinkToTheDictionaryOpensTheFileBesideTheGuide) {
  auto window = Open("help/tvhelp.chm");
  ASSERT_TRUE(window);
  emit window->view()->anchorClicked(QUrl(QStringLiteral("its:hvtdu.chm::/html/khoidong.htm")));
  window->view()->loadPending();
  EXPECT_EQ(window->view()->address(), "its:hvtdu.chm::/html/khoidong.htm");
  EXPECT_THAT(Shown(*window), ::testing::Not(HasSubstr("cannot be displayed")));
  EXPECT_FALSE(Shown(*window).empty());
}

TEST_F(HelpWindowTest, TheSearchBoxFiltersTheTopicsByTitle) {
  auto window = Open("help/tvhelp.chm::/cauhinh.htm");
  ASSERT_TRUE(window);
  EXPECT_EQ(window->view()->address(), "its:tvhelp.chm::/cauhinh.htm");
  EXPECT_EQ(window->tree()->currentItem()->text(0).toStdString(), "Cấu hình");
  window->search()->setText(QStringLiteral("cua so"));
  ASSERT_EQ(window->tree()->topLevelItemCount(), 1);
  EXPECT_THAT(Titles(window->tree()->topLevelItem(0)),
              ElementsAre("Cửa sổ chính", "Cửa sổ xem nhanh"));
  // Filtering opens no page of its own.
  window->view()->loadPending();
  EXPECT_EQ(window->view()->address(), "its:tvhelp.chm::/cauhinh.htm");
  window->search()->setText(QStringLiteral("không có"));
  EXPECT_EQ(window->tree()->topLevelItemCount(), 0);
  window->search()->clear();
  EXPECT_EQ(window->tree()->topLevelItem(0)->childCount(), 7);
}

TEST_F(HelpWindowTest, AMissingOrDamagedFileIsNamedInAMessage) {
  { std::ofstream(folder_.path() / "help" / "damaged.chm") << "ITSF and nothing more"; }
  EXPECT_EQ(Open("help/missing.chm"), nullptr);
  EXPECT_EQ(Open("help/damaged.chm"), nullptr);
  EXPECT_EQ(Open("help"), nullptr);  // a folder
  EXPECT_THAT(messages_.shown, ElementsAre("Cannot open the help file \"help/missing.chm\".",
                                           "Cannot open the help file \"help/damaged.chm\".",
                                           "Cannot open the help file \"help\"."));
}

}  // namespace
}  // namespace tavrin::hh
