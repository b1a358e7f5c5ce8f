#include "tools/marovi/marovi_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <sstream>

#include "platform/fake/fake_platform.h"
#include "platform/fake/offscreen.h"

namespace tavrin::marovi {
namespace {

using platform::fake::Call;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class MaroviWindowTest : public ::testing::Test {
 protected:
  MaroviWindowTest() { platform::fake::OffscreenApplication(); }

  // The window on "Marovi.txt" holding bytes, as the program starts it.
  std::unique_ptr<MaroviWindow> Open(const std::string& bytes) {
    std::ofstream("Marovi.txt", std::ios::binary) << bytes;
    auto window =
        std::make_unique<MaroviWindow>(fake_, "Marovi.txt", LoadCorrections("Marovi.txt").file);
    window->show();
    return window;
  }

  void Click(MaroviWindow& window, const QString& label) {
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
      if (button->text() == label) return QTest::mouseClick(button, Qt::LeftButton);
    }
    FAIL() << "no button " << label.toStdString();
  }

  void Type(QLineEdit* edit, const QString& text) {
    edit->clear();
    edit->setFocus();
    QTest::sendKeyEvent(QTest::KeyAction::Click, edit, Qt::Key_unknown, text, Qt::NoModifier);
  }

  std::vector<QString> Shown(const MaroviWindow& window) {
    std::vector<QString> rows;
    for (int i = 0; i < window.list()->count(); ++i) rows.push_back(window.list()->item(i)->text());
    return rows;
  }

  platform::fake::TemporaryWorkingDirectory dir_;
  platform::fake::FakePlatform fake_;
};

TEST_F(MaroviWindowTest, AddsATypedCorrectionTriesItOnTheSampleAndSavesTheFile) {
  auto window = Open("a/b\r\nnote\r\n");
  EXPECT_THAT(Shown(*window), ElementsAre(QStringLiteral("a  →  b")));

  Type(window->findEdit(), QStringLiteral("nhứt"));
  Type(window->replaceEdit(), QStringLiteral("nhất"));
  Click(*window, QStringLiteral("&Thêm"));
  EXPECT_THAT(Shown(*window),
              ElementsAre(QStringLiteral("a  →  b"), QStringLiteral("nhứt  →  nhất")));
  EXPECT_TRUE(window->changed());

  Type(window->sampleEdit(), QStringLiteral("nhứt a"));
  EXPECT_EQ(window->resultEdit()->text(), QStringLiteral("nhất b"));

  Click(*window, QStringLiteral("&Ghi"));
  EXPECT_FALSE(window->changed());
  EXPECT_EQ(Bytes("Marovi.txt"), "a/b\r\nnh\xE6\xEFt/nh\xE1\xFAt\r\nnote\r\n");
  EXPECT_FALSE(std::filesystem::exists("Marovi.txt.tmp"));
  EXPECT_THAT(fake_.calls(), IsEmpty());
}

TEST_F(MaroviWindowTest, EditsDeletesAndReordersTheChosenCorrection) {
  auto window = Open("a/b\nc/d\ne/f\n");
  window->list()->setCurrentRow(0);
  EXPECT_EQ(window->findEdit()->text(), QStringLiteral("a"));  // the chosen one is shown to edit
  Type(window->replaceEdit(), QStringLiteral("ă"));
  Click(*window, QStringLiteral("&Sửa"));
  Click(*window, QStringLiteral("X&uống"));
  Click(*window, QStringLiteral("X&uống"));
  EXPECT_EQ(window->list()->currentRow(), 2);
  window->list()->setCurrentRow(0);
  Click(*window, QStringLiteral("&Xoá"));
  Click(*window, QStringLiteral("&Lên"));  // the first one cannot go higher
  EXPECT_THAT(Shown(*window), ElementsAre(QStringLiteral("e  →  f"), QStringLiteral("a  →  ă")));
  ASSERT_TRUE(window->save());
  EXPECT_EQ(Bytes("Marovi.txt"), "e/f\na/\xE0\n");
}

TEST_F(MaroviWindowTest, RefusesACorrectionTheFileCannotHoldWithAMessage) {
  auto window = Open("a/b\r\n");
  const struct {
    QString find, replace;
    std::u16string message;
  } cases[] = {
      {"", "x", u"Chưa có chữ cần tìm !"},
      {"a/b", "x", u"Chỉnh sửa không được có dấu \"/\" !"},
      {"x", "中", u"Chữ \"中\" không viết được bằng mã VietWare-X !"},
  };
  for (const auto& c : cases) {
    fake_.clearCalls();
    Type(window->findEdit(), c.find);
    Type(window->replaceEdit(), c.replace);
    Click(*window, QStringLiteral("&Thêm"));
    EXPECT_THAT(fake_.calls(),
                ElementsAre(Call("Message", c.message, u"Việt Tavrin thông báo",
                                 platform::Buttons::Ok, platform::Icon::Exclamation)));
  }
  EXPECT_THAT(Shown(*window), ElementsAre(QStringLiteral("a  →  b")));
  EXPECT_FALSE(window->changed());
}

TEST_F(MaroviWindowTest, AFileThatCannotBeWrittenIsNamedAndNothingIsLost) {
  auto window = Open("a/b\r\n");
  std::filesystem::create_directory("Marovi.txt.tmp");  // the temporary file cannot be made
  Type(window->findEdit(), QStringLiteral("x"));
  Type(window->replaceEdit(), QStringLiteral("y"));
  Click(*window, QStringLiteral("&Thêm"));
  Click(*window, QStringLiteral("&Ghi"));
  EXPECT_THAT(
      fake_.calls(),
      ElementsAre(Call("Message",
                       u"Không ghi được tệp \"Marovi.txt\" ! Các chỉnh sửa vẫn còn trong "
                       u"cửa sổ.",
                       u"Việt Tavrin thông báo", platform::Buttons::Ok, platform::Icon::Critical)));
  EXPECT_EQ(Bytes("Marovi.txt"), "a/b\r\n");
  EXPECT_EQ(window->list()->count(), 2);
  EXPECT_TRUE(window->changed());

  // Asked to save on closing, the save fails again: the window stays.
  fake_.answers = {platform::Answer::Yes};
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
}

TEST_F(MaroviWindowTest, ClosingWithUnsavedChangesAsksWhetherToSave) {
  const std::u16string question = u"Ghi các chỉnh sửa vào tệp \"Marovi.txt\" ?";
  const struct {
    platform::Answer answer;
    bool closes;
    std::string bytes;
  } cases[] = {
      {platform::Answer::Cancel, false, "a/b\r\n"},
      {platform::Answer::No, true, "a/b\r\n"},
      {platform::Answer::Yes, true, "a/b\r\nx/y\r\n"},
  };
  for (const auto& c : cases) {
    auto window = Open("a/b\r\n");
    EXPECT_TRUE(window->close());  // nothing changed: nothing asked
    EXPECT_THAT(fake_.calls(), IsEmpty());
    window->show();
    Type(window->findEdit(), QStringLiteral("x"));
    Type(window->replaceEdit(), QStringLiteral("y"));
    Click(*window, QStringLiteral("&Thêm"));
    fake_.answers = {c.answer};
    EXPECT_EQ(window->close(), c.closes);
    EXPECT_THAT(fake_.calls(),
                ElementsAre(Call("Message", question, u"Việt Tavrin thông báo",
                                 platform::Buttons::YesNoCancel, platform::Icon::Question)));
    EXPECT_EQ(Bytes("Marovi.txt"), c.bytes);
    fake_.clearCalls();
  }
}

}  // namespace
}  // namespace tavrin::marovi
