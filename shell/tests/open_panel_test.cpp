#include "shell/open_panel.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "shell/tests/started_program.h"

namespace tavrin::shell {
namespace {

TEST(OpenPanelAddress, AWebAddressBeforeTheChosenFile) {
  const struct {
    std::string combo;
    std::optional<std::string> file, opened;
  } cases[] = {
      {"http://a.b", "x.htm", "http://a.b"},               // ten characters: the address
      {"http://ab", "x.htm", "/docs/x.htm"},               // nine: the file instead
      {"http://ab", std::nullopt, std::nullopt},           // nine and no file: nothing
      {"HTTP://EXAMPLE", std::nullopt, "HTTP://EXAMPLE"},  // compared in small letters
      {"  http://a.b/c  ", std::nullopt, "http://a.b/c"},  // trimmed
      {"https://a.b/c", std::nullopt, std::nullopt},       // only "http://" counts as an address
      {"file.htm", "y.html", "/docs/y.html"},
  };
  for (const auto& c : cases) {
    const auto file = c.file ? std::optional<std::string_view>(*c.file) : std::nullopt;
    EXPECT_EQ(OpenPanelAddress(c.combo, "/docs", file), c.opened) << c.combo;
  }
  EXPECT_EQ(FileInDirectory("/", "x.htm"), "/x.htm");  // a file of the root
  EXPECT_EQ(FileInDirectory("/home/", "x.htm"), "/home/x.htm");
}

TEST(IsListedFile, TheDocumentsAndPicturesOfThePattern) {
  for (const char* name : {"a.htm", "b.HTML", "c.doc", "d.rtf", "e.jpg", "f.GIF", "g.bmp"}) {
    EXPECT_TRUE(IsListedFile(name)) << name;
  }
  for (const char* name : {"a.txt", "htm", ".htm.bak", "b.pdf"})
    EXPECT_FALSE(IsListedFile(name)) << name;
}

TEST(Drives, TheRootAndTheHomeFolderFirst) {
  const std::vector<Drive> drives = Drives();
  ASSERT_GE(drives.size(), 2u);
  EXPECT_EQ(drives[0].path, "/");
  EXPECT_EQ(drives[1].path, QDir::homePath().toStdString());
}

class OpenPanelWindow : public testing::StartedProgram {
 protected:
  OpenPanel& panel() { return *window().Picture2(); }
  QComboBox& combo1() { return *panel().findChild<QComboBox*>("Combo1"); }
  QListWidget& file1() { return *panel().findChild<QListWidget*>("File1"); }
  QListWidget& dir1() { return *panel().findChild<QListWidget*>("Dir1"); }
};

TEST_F(OpenPanelWindow, OkOpensTheAddressOrTheChosenFileAndMaximizes) {
  window().ShowOpenPanel();
  combo1().setEditText("http://127.0.0.1:8000/");
  panel().Command3_Click();
  EXPECT_EQ(Shown(), "http://127.0.0.1:8000/");
  EXPECT_FALSE(panel().isVisible());
  EXPECT_TRUE(window().isMaximized());
  EXPECT_EQ(combo1().itemText(0), "http://127.0.0.1:8000/");  // remembered

  const std::filesystem::path docs = std::filesystem::current_path() / "docs";
  std::filesystem::create_directories(docs / "sub");
  std::ofstream(docs / "page.htm") << "<p>trang</p>";
  std::ofstream(docs / "notes.txt") << "no";
  panel().ShowDirectory(docs.string());
  ASSERT_EQ(file1().count(), 1);  // only the pattern's files
  EXPECT_EQ(dir1().item(0)->text(), "..");
  EXPECT_EQ(dir1().item(1)->text(), "sub");
  window().ShowOpenPanel();
  file1().setCurrentRow(0);
  panel().Command3_Click();
  EXPECT_EQ(Shown(), (docs / "page.htm").string());
}

TEST_F(OpenPanelWindow, EnterOpensTheTextAsTypedWithoutMaximizing) {
  window().ShowOpenPanel();
  QTest::keyClick(combo1().lineEdit(), Qt::Key_Return);
  EXPECT_FALSE(panel().isVisible());
  EXPECT_FALSE(window().isMaximized());
  EXPECT_EQ(Shown(), "http://");
}

TEST_F(OpenPanelWindow, CancelOnlyHides) {
  window().ShowOpenPanel();
  const std::string before = Shown();
  QTest::mouseClick(panel().findChild<QPushButton*>("Command4"), Qt::LeftButton);
  EXPECT_FALSE(panel().isVisible());
  EXPECT_EQ(Shown(), before);
}

}  // namespace
}  // namespace tavrin::shell
