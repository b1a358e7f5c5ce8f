// The settings window CauHinh: loads the settings at start (NapCauhinh), saves them at the close
// command (SaveCauhinh), and lets the user change the character set, the input-method mode and
// the two fonts. Its two lists hold the current character set and mode for the whole program.
#pragma once

#include <QWidget>

#include "app/commands.h"
#include "app/program.h"
#include "platform/platform.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tavrin::settings {

class CauHinh : public QWidget {
 public:
  CauHinh(app::Program& program, platform::Platform& platform, app::Commands& commands);

  // Loading at start: fills the lists, runs NapCauhinh, takes the fonts as pending values.
  void Load();
  void NapCauhinh();
  void SaveCauhinh();

  void Combo1_Validate();  // the list of character sets loses the focus
  void ChooseVietFont();   // click on Frame4 or Label3
  void ChooseNomFont();    // click on Frame5 or Label4
  void Command1_Click();   // OK
  void Command2_Click();   // Cancel

  std::u16string combo1Text() const;
  void setCombo1Text(std::u16string_view text);
  std::u16string combo2Text() const;
  void setCombo2Text(std::u16string_view text);

  struct Pending {
    std::u16string nomName;
    double nomSize = 0;
    std::u16string vnName;
    std::int32_t vnSize = 0;
  };
  const Pending& pending() const { return pending_; }
  std::u16string label3Text() const;
  std::u16string label4Text() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowPending();
  void Check3_Click();  // the program started at login, or not

  app::Program& program_;
  platform::Platform& platform_;
  app::Commands& commands_;
  Pending pending_;

  QGroupBox* frame1_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  QGroupBox* frame3_ = nullptr;
  QGroupBox* frame4_ = nullptr;
  QGroupBox* frame5_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QComboBox* combo2_ = nullptr;
  QLabel* label3_ = nullptr;
  QLabel* label4_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* command4_ = nullptr;
  QCheckBox* check2_ = nullptr;
  QCheckBox* check3_ = nullptr;
};

}  // namespace tavrin::settings
