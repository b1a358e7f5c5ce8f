// Glyphgrid's window Form1: 32 characters at a time with their codes, as an HTML table in a
// chosen font, shown in an editable rich-text view so that characters can be selected there and
// copied, with their font, into another program.
#pragma once

#include <QWidget>

#include <cstdint>
#include <string>

#include "platform/platform.h"

class QComboBox;
class QLineEdit;
class QTextEdit;

namespace tavrin::glyphgrid {

class Form1 : public QWidget {
  Q_OBJECT

 public:
  explicit Form1(const platform::Platform& platform);

  // The controls' commands.
  void Command1_Click();  // ">+"
  void Command2_Click();  // "<-"
  void Command3_Click();  // "Chọn font:", the font dialog
  void Text1_Enter();
  void Combo1_Click();  // a font chosen from the list
  void Combo1_Enter();  // a font name typed
  void Combo2_Click(int item);
  void Combo3_Click(int item);  // the extension blocks

  std::int32_t StartCode() const { return StartCode_; }
  const std::u16string& FontFace() const { return FontFace_; }
  const std::u16string& TableBody() const { return TableBody_; }
  QLineEdit* Text1() const { return text1_; }
  QTextEdit* DHTMLEdit1() const { return dhtmlEdit1_; }
  QComboBox* Combo1() const { return combo1_; }
  QComboBox* Combo2() const { return combo2_; }
  QComboBox* Combo3() const { return combo3_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildLists();
  // `TableBody` at `StartCode` in `FontFace`, shown in the view.
  void BuildTable();
  void FitTableToCells();

  platform::Platform platform_;
  std::int32_t StartCode_ = 0;
  std::u16string FontFace_;
  std::u16string TableBody_;

  QLineEdit* text1_ = nullptr;
  QTextEdit* dhtmlEdit1_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QComboBox* combo2_ = nullptr;
  QComboBox* combo3_ = nullptr;
};

}  // namespace tavrin::glyphgrid
