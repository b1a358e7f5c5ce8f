// Webrecode's window on the real browser engine, on a display of its own (xvfb-run): Big5 and
// GB18030 files made with iconv from UTF-8 Chinese text, opened, converted and read back from the
// engine as Unicode, equal to what iconv decodes.
#include "tools/webrecode/webrecode_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ime/data_files.h"
#include "platform/fake/fake_platform.h"
#include "platform/web/web_engine_view.h"
#include "text/cp1252.h"
#include "text/u16.h"

namespace tavrin::webrecode {
namespace {

using platform::fake::Call;
using ::testing::Contains;
using ::testing::HasSubstr;

// The preamble of the constitutions, in traditional and in simplified characters.
constexpr char kTraditional[] =
    "中華民國憲法\n"
    "中華民國國民大會受全體國民之付託，依據孫中山先生創立中華民國之遺教，"
    "為鞏固國權，保障民權，奠定社會安寧，增進人民福利，制定本憲法，頒行全國，永矢咸遵。";
constexpr char kSimplified[] =
    "中华人民共和国宪法\n"
    "中国是世界上历史最悠久的国家之一。中国各族人民共同创造了光辉灿烂的文化，"
    "具有光荣的革命传统。";

std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    out.append(buffer, got);
  }
  pclose(pipe);
  return out;
}

class WebrecodeTest : public ::testing::Test {
 protected:
  WebrecodeTest() {
    std::filesystem::copy_file(std::filesystem::path(TAVRIN_PROGRAM_DIR) / kHelpPage,
                               Directory() / kHelpPage);
    window_ = std::make_unique<Form1>(fake_.platform(), Directory());
    window_->show();
    WaitForPage();  // the help page
  }

  std::filesystem::path Directory() const { return dir_.path().toStdString(); }

  bool WaitForPage() {
    QSignalSpy shown(window_.get(), &Form1::pageShown);
    return shown.wait(30000);
  }

  // A file of the UTF-8 text in the encoding, made by iconv.
  std::string FileIn(const char* utf8, const std::string& encoding) {
    const std::string plain = (Directory() / "utf8.txt").string();
    const std::string encoded = (Directory() / (encoding + ".txt")).string();
    std::ofstream(plain, std::ios::binary) << utf8;
    Shell("iconv -f UTF-8 -t " + encoding + " " + plain + " > " + encoded);
    return encoded;
  }

  void Open(const std::string& path) {
    fake_.fileAnswers.push_back(path);
    window_->Command4_Click();
  }

  QTemporaryDir dir_;
  platform::fake::FakePlatform fake_;
  std::unique_ptr<Form1> window_;
};

TEST_F(WebrecodeTest, ShowsTheHelpPageAtFirst) {
  EXPECT_THAT(window_->ShownAddress(), HasSubstr(kHelpPage));
  EXPECT_THAT(window_->ResultText().toStdString(), HasSubstr("BIG5 To Unicode"));
}

TEST_F(WebrecodeTest, Big5AndGb18030FilesComeOutAsIconvDecodesThem) {
  struct Case {
    const char* utf8;
    std::string encoding;
    void (Form1::*button)();
  };
  for (const Case& c : {Case{kTraditional, "BIG5", &Form1::Command1_Click},
                        Case{kSimplified, "GB18030", &Form1::Command2_Click}}) {
    const std::string file = FileIn(c.utf8, c.encoding);
    Open(file);
    (window_.get()->*c.button)();
    ASSERT_TRUE(WaitForPage()) << c.encoding;
    EXPECT_EQ(window_->ShownAddress(), window_->TempPage().string());
    const std::string decoded = Shell("iconv -f " + c.encoding + " -t UTF-8 " + file);
    EXPECT_EQ(decoded, c.utf8);  // the file is the text, not something iconv made up
    EXPECT_EQ(window_->ResultText().toStdString(), decoded) << c.encoding;

    window_->Command5_Click();
    EXPECT_THAT(fake_.calls(), Contains(Call("ClipboardText", text::FromUtf8(decoded))));
  }
}

TEST_F(WebrecodeTest, EveryByteOfTheBoxReachesThePageUnchanged) {
  std::string bytes;
  for (int b = 0x20; b < 0x100; ++b) {
    if (b != '<' && b != '>') bytes += char(b);  // whole tags would be cleaned or parsed
  }
  const std::string file = (Directory() / "bytes.txt").string();
  std::ofstream(file, std::ios::binary) << bytes << "\r\n" << bytes;
  Open(file);
  EXPECT_EQ(window_->BoxText(), text::DecodeCp1252(bytes + "\r\n" + bytes));
  window_->Command1_Click();
  EXPECT_THAT(ime::ReadFileBytes(window_->TempPage()).value_or(""),
              HasSubstr("\r\n" + bytes + "<br>" + bytes + "\r\n</FONT></BODY></HTML>\r\n"));
}

TEST_F(WebrecodeTest, ClearEmptiesTheResultAndKeepsTheBox) {
  Open(FileIn(kTraditional, "BIG5"));
  window_->Command1_Click();
  ASSERT_TRUE(WaitForPage());
  const QString box = window_->Text1()->toPlainText();
  window_->Command3_Click();
  ASSERT_TRUE(WaitForPage());
  EXPECT_EQ(window_->ResultText().trimmed(), QString());
  EXPECT_EQ(ime::ReadFileBytes(window_->TempPage()), "\r\n");
  EXPECT_EQ(window_->Text1()->toPlainText(), box);
}

TEST_F(WebrecodeTest, ClosingDeletesTheTemporaryPage) {
  window_->Command3_Click();
  ASSERT_TRUE(std::filesystem::exists(window_->TempPage()));
  window_->close();
  EXPECT_FALSE(std::filesystem::exists(window_->TempPage()));
}

TEST_F(WebrecodeTest, UnwritableProgramDirectoryIsSaidInAMessage) {
  // Under a file no directory can be made, even for root, who may write anywhere else.
  std::ofstream(Directory() / "file") << "x";
  Form1 window(fake_.platform(), Directory() / "file" / "bin");
  window.Command1_Click();
  const std::u16string path = (Directory() / "file" / "bin" / kTempPage).u16string();
  EXPECT_THAT(
      fake_.calls(),
      Contains(Call("Message",
                    u"Không ghi được tệp \"" + path + u"\": thư mục chương trình không cho ghi.",
                    kProgramName, platform::Buttons::Ok, platform::Icon::Exclamation)));
}

TEST_F(WebrecodeTest, UnreadableFileIsSaidInAMessage) {
  Open((Directory() / "missing.txt").string());
  EXPECT_THAT(fake_.calls().back(), HasSubstr("missing.txt"));
}

}  // namespace
}  // namespace tavrin::webrecode

int main(int argc, char** argv) {
  tavrin::platform::qt::PrepareWebEngineApplication();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
