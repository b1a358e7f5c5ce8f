// Webrecode's window Form1: Big5 or GB text, held as 8-bit characters, written byte for byte into
// a page that declares its encoding, and that page shown by the browser engine (QtWebEngine),
// whose decoder turns it into Unicode.
#pragma once

#include <QWidget>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/qt/web_engine.h"
#include "tools/webrecode/recode_page.h"

class QPlainTextEdit;

namespace tavrin::webrecode {

class Form1 : public QWidget, private platform::qt::WebEngineHost {
  Q_OBJECT

 public:
  // "temp.htm" is written in programDirectory and the help page read from there.
  Form1(const platform::Platform& platform, std::filesystem::path programDirectory);

  // The buttons' commands.
  void Command1_Click();  // "BIG5 To Unicode"
  void Command2_Click();  // "GB To Unicode"
  void Command3_Click();  // "Xóa"
  void Command4_Click();  // "Mở tệp…": a file's bytes into the box
  void Command5_Click();  // "Chép kết quả": the result's text to the clipboard

  QPlainTextEdit* Text1() const { return text1_; }
  // The box's text as the page takes it: a character for each byte, lines ended by CR LF.
  std::u16string BoxText() const;
  // The text of the page the engine last finished loading, and its address.
  QString ResultText() const;
  std::string ShownAddress() const { return shownAddress_; }
  std::filesystem::path TempPage() const { return programDirectory_ / kTempPage; }

 signals:
  void pageShown();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void Convert(Encoding encoding);
  // Writes "temp.htm" and shows it; a file that cannot be written is said in a message.
  void ShowPage(std::string_view bytes);
  void tell(std::u16string_view text);

  void navigated(std::string_view) override {}
  void loaded(std::string_view address, const QString& title) override;
  void loadFailed(std::string_view) override {}

  platform::Platform platform_;
  std::filesystem::path programDirectory_;
  std::string shownAddress_;
  QPlainTextEdit* text1_ = nullptr;
  platform::qt::WebEngine* webBrowser1_ = nullptr;
};

}  // namespace tavrin::webrecode
