#include "tools/tabwright/tabwright_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "ime/data_files.h"
#include "platform/fake/fake_platform.h"
#include "platform/fake/offscreen.h"
#include "text/cp1252.h"

namespace tavrin::tabwright {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::fake::Call;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string Bytes(const std::filesystem::path& path) {
  return ime::ReadFileBytes(path).value_or("(missing)");
}

std::string Code(int n) { return text::EncodeCp1252(ThuanMa(n)); }

std::string Question(std::u16string_view text, std::u16string_view title = kTitle2002) {
  return Call("Message", text, title, Buttons::OkCancel, Icon::Question);
}

std::string Refusal(std::u16string_view text) {
  return Call("Message", text, kTitle2002, Buttons::Ok, Icon::Exclamation);
}

constexpr char16_t kNotPlain[] =
    u"Mã nhập phải là một chuỗi kí tự chữ thường trên bàn phím Latinh thuần túy\n"
    u"Không dùng dấu tiếng Việt, các dấu chấm câu và các dấu lạ khác !";

// The Nôm table as the input method reads it, under the name the main program spells.
const std::string kNom = "4EBA 2029B\r4E2D \r!" + Code(0) + "!ngwowif " + Code(1) + "!trung ";

class TabwrightTest : public ::testing::Test {
 protected:
  TabwrightTest() {
    platform::fake::OffscreenApplication();
    std::ofstream("telexhan.idx", std::ios::binary) << "4E00\r!" + Code(0) + "!nhaats ";
    std::ofstream("telenomu.idx", std::ios::binary) << kNom;
  }

  // The window on the Nôm table, as a user who chose it.
  std::unique_ptr<Tabwright> OpenNom() {
    auto window = std::make_unique<Tabwright>(fake_, dir_.path());
    window->show();
    window->chooseTable(1);
    return window;
  }

  void Enter(Tabwright& window, const QString& reading) {
    Type(window.Text1(), reading);
    QTest::keyClick(window.Text1(), Qt::Key_Return);
  }

  void Type(QLineEdit* edit, const QString& text) {
    edit->clear();
    edit->setFocus();
    QTest::sendKeyEvent(QTest::KeyAction::Click, edit, Qt::Key_unknown, text, Qt::NoModifier);
  }

  void Click(Tabwright& window, int index) {
    QTest::mouseClick(window.Command1(index), Qt::LeftButton);
  }

  QString Box(const Tabwright& window) { return window.TextBox1()->toPlainText(); }

  platform::fake::TemporaryWorkingDirectory dir_;
  platform::fake::FakePlatform fake_;
};

TEST_F(TabwrightTest, StartsOnTheHanTableFoundWithoutRegardToCase) {
  Tabwright window(fake_, dir_.path());
  EXPECT_EQ(window.Combo1()->currentText(), QStringLiteral("Telex chữ Hán"));
  EXPECT_EQ(window.Combo1()->count(), 5);
  EXPECT_EQ(window.TableFile().filename(), "telexhan.idx");
  EXPECT_EQ(window.table().LastEntry, 0);
  EXPECT_EQ(window.TextBox1()->font().family(), QStringLiteral("Lotusink U"));
  EXPECT_EQ(window.Text1()->font().family(), QStringLiteral("Arial"));
  EXPECT_THAT(fake_.calls(), IsEmpty());
}

TEST_F(TabwrightTest, EnterShowsAnExistingReadingsCharactersButNotForCapitals) {
  auto window = OpenNom();
  Enter(*window, QStringLiteral("NGWOWIF"));  // found, but not what is stored: nothing shown
  EXPECT_TRUE(window->Text1()->isEnabled());
  EXPECT_EQ(Box(*window), QString());

  Enter(*window, QStringLiteral("  nguwowif "));  // the keys as typed find the stored form
  EXPECT_FALSE(window->Text1()->isEnabled());
  EXPECT_EQ(Box(*window), QString::fromStdU16String(u"人\U0002029B"));
  EXPECT_THAT(fake_.calls(), IsEmpty());
}

TEST_F(TabwrightTest, AddsAReadingReplacesAnotherAndSavesInTheInputMethodsForm) {
  auto window = OpenNom();
  Enter(*window, QStringLiteral("chwx"));  // a new reading: an empty box to fill
  EXPECT_FALSE(window->Text1()->isEnabled());
  EXPECT_EQ(Box(*window), QString());
  window->TextBox1()->setPlainText(QString::fromStdU16String(u"\U00021A38 a,\n中"));
  fake_.answers = {Answer::Ok, Answer::Ok};
  Click(*window, 3);
  EXPECT_THAT(fake_.calls(), ElementsAre(Question(u"Xác nhận thay đổi vừa thực hiện ?"),
                                         Call("Message", u"Am nay chua co, da them am moi",
                                              u"Tabwright", Buttons::Ok, Icon::Information)));
  EXPECT_TRUE(window->Text1()->isEnabled());
  EXPECT_EQ(window->Text1()->text(), QString());

  fake_.clearCalls();
  Enter(*window, QStringLiteral("trung"));
  window->TextBox1()->setPlainText(QString::fromStdU16String(u"\U0002029B"));
  fake_.answers = {Answer::Ok, Answer::Ok};
  Click(*window, 3);
  EXPECT_THAT(fake_.calls().back(), Call("Message", u"Am nay da co, chi them chu", u"Tabwright",
                                         Buttons::Ok, Icon::Information));

  fake_.clearCalls();
  fake_.answers = {Answer::Ok, Answer::Ok};
  Click(*window, 0);
  EXPECT_THAT(fake_.calls(), ElementsAre(Question(u"Xác nhận các thay đổi ?", kTitle2004),
                                         Call("Message", u"Các thay đổi đã được ghi ra đĩa!",
                                              kTitle2002, Buttons::Ok, Icon::Information)));
  EXPECT_EQ(Bytes("telenomu.idx"), "4EBA 2029B\r2029B\r21A384E2D \r!" + Code(0) + "!ngwowif " +
                                       Code(1) + "!trung " + Code(2) + "!chwx ");
  EXPECT_FALSE(std::filesystem::exists("TeleNomU.idx"));
  EXPECT_FALSE(window->isVisible());  // saving ends the program
}

TEST_F(TabwrightTest, WhatTheTableCannotHoldIsRefusedWithAMessageAndKept) {
  const struct {
    int table;
    QString reading;
    std::u16string box;  // empty: refused at Enter
    std::u16string message;
  } cases[] = {
      {1, QStringLiteral("việt"), u"", kNotPlain},
      {1, QStringLiteral("a!b"), u"", kNotPlain},
      {1, QStringLiteral("abcdefghijklm"), u"",
       u"Mã nhập dài quá 12 kí tự: bộ gõ không tìm được mã nhập này !"},
      {0, QStringLiteral("ab"), u"一\U00020000",
       u"Bảng \"telexhan.idx\" chỉ ghi được chữ có mã bốn số (đến U+FFFF); chữ U+20000 không "
       u"ghi được vào bảng này !"},
      {1, QStringLiteral("ab"), std::u16string(102, u'中'),
       u"Một mã nhập chỉ giữ được 101 chữ; ở đây có 102 chữ !"},
  };
  for (const auto& c : cases) {
    auto window = OpenNom();
    window->chooseTable(c.table);
    Enter(*window, c.reading);
    if (!c.box.empty()) {
      window->TextBox1()->setPlainText(QString::fromStdU16String(c.box));
      Click(*window, 3);
    }
    EXPECT_THAT(fake_.calls(), ElementsAre(Refusal(c.message))) << c.reading.toStdString();
    EXPECT_EQ(window->Text1()->text(), c.reading);
    EXPECT_EQ(Box(*window), QString::fromStdU16String(c.box));
    fake_.clearCalls();
  }
  EXPECT_EQ(Bytes("telenomu.idx"), kNom);
}

TEST_F(TabwrightTest, AnotherTableDiscardsUnsavedChangesWithoutAQuestion) {
  auto window = OpenNom();
  Enter(*window, QStringLiteral("moi"));
  window->TextBox1()->setPlainText(QStringLiteral("中"));
  fake_.answers = {Answer::Ok, Answer::Ok};
  Click(*window, 3);
  ASSERT_TRUE(InIndex(window->table(), u"moi"));
  fake_.clearCalls();

  window->chooseTable(0);
  window->chooseTable(1);
  EXPECT_FALSE(InIndex(window->table(), u"moi"));
  EXPECT_THAT(fake_.calls(), IsEmpty());
  EXPECT_TRUE(window->Text1()->isEnabled());
  EXPECT_EQ(window->focusWidget(), window->Text1());
}

TEST_F(TabwrightTest, SaveThenCancelOrQuitEndsWithoutWriting) {
  auto window = OpenNom();
  Enter(*window, QStringLiteral("trung"));
  window->TextBox1()->setPlainText(QStringLiteral("二"));
  fake_.answers = {Answer::Ok, Answer::Cancel};  // the pending edit is stored, the save cancelled
  Click(*window, 0);
  EXPECT_THAT(fake_.calls(),
              ElementsAre(Question(u"Có một mục từ đang sửa, xác nhận thay đổi của nó ?"),
                          Question(u"Xác nhận các thay đổi ?", kTitle2004)));
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(Bytes("telenomu.idx"), kNom);

  const std::u16string quit = u"Bỏ qua tất cả các thay đổi và thoát khỏi chương trình!";
  window = OpenNom();
  fake_.answers = {Answer::Cancel};
  Click(*window, 1);
  EXPECT_TRUE(window->isVisible());
  fake_.answers = {Answer::Ok};
  Click(*window, 1);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(Bytes("telenomu.idx"), kNom);
}

TEST_F(TabwrightTest, AMissingTableOpensEmptyAndSavingMakesIt) {
  auto window = OpenNom();
  fake_.clearCalls();
  window->chooseTable(4);
  EXPECT_THAT(fake_.calls(),
              ElementsAre(Call("Message",
                               u"Không có tệp \"UPinYin.idx\": bảng bắt đầu trống, \"Ghi nhận\" "
                               u"sẽ tạo tệp này.",
                               kTitle2002, Buttons::Ok, Icon::Information)));
  Enter(*window, QStringLiteral("zhong1"));
  window->TextBox1()->setPlainText(QStringLiteral("中"));
  fake_.answers = {Answer::Ok, Answer::Ok, Answer::Ok, Answer::Ok};
  Click(*window, 3);
  Click(*window, 0);
  EXPECT_EQ(Bytes("UPinYin.idx"), "4E2D\r!" + Code(0) + "!zhong1 ");
}

TEST_F(TabwrightTest, AFailedSaveSaysSoAndKeepsTheWindowAndItsChanges) {
  auto window = OpenNom();
  std::filesystem::create_directory("telenomu.idx.tmp");
  Enter(*window, QStringLiteral("moi"));
  window->TextBox1()->setPlainText(QStringLiteral("中"));
  fake_.answers = {Answer::Ok, Answer::Ok, Answer::Ok};
  Click(*window, 3);
  fake_.clearCalls();
  Click(*window, 0);
  EXPECT_THAT(
      fake_.calls().back(),
      Call("Message", u"Không ghi được tệp \"telenomu.idx\" ! Các thay đổi vẫn còn trong cửa sổ.",
           kTitle2002, Buttons::Ok, Icon::Critical));
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(InIndex(window->table(), u"moi"));
  EXPECT_EQ(Bytes("telenomu.idx"), kNom);
}

TEST_F(TabwrightTest, ImportsADictionaryIntoTheOpenTableAndTellsTheCounts) {
  auto window = OpenNom();
  std::ofstream("nom.tsv", std::ios::binary)
      << "\U0002029B\tngười\n\U00021A38\tchữ\n越南\tviệt nam\nno columns\n";
  window->importDictionaries({"nom.tsv", "missing.tsv"});
  EXPECT_THAT(fake_.calls(), ElementsAre(Call("Message",
                                              u"Đã nhập vào bảng \"telenomu.idx\":\n"
                                              u"1 chữ thêm vào các mã nhập (1 chữ bảng chưa có),\n"
                                              u"1 mã nhập mới.\n"
                                              u"Bỏ qua 1: dòng sai dạng.\n"
                                              u"Bỏ qua 1: từ nhiều chữ.\n"
                                              u"Bỏ qua 1: chữ đã có.\n"
                                              u"Không đọc được tệp \"missing.tsv\".\n"
                                              u"\"Ghi nhận\" để ghi bảng ra đĩa.",
                                              kTitle2002, Buttons::Ok, Icon::Information)));
  EXPECT_TRUE(InIndex(window->table(), u"chwx"));
  EXPECT_EQ(Bytes("telenomu.idx"), kNom);  // written only by "Ghi nhận"
}

}  // namespace
}  // namespace tavrin::tabwright
