// The candidate window HVTNP: while the input method is on it stays above every window without
// taking the focus, composes the keys the hook library hands it, shows the candidates of the
// reading ten to a page and delivers the chosen one into the application.
#pragma once

#include <QWidget>

#include <array>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "app/commands.h"
#include "app/program.h"
#include "ime/ime_host.h"
#include "platform/html_view.h"
#include "platform/platform.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPushButton;

namespace tavrin::ime {

inline constexpr char16_t kCaption[] = u"Han Viet Thau Nhap Phap Unicode";
inline constexpr char16_t kMinimizedCaption[] = u"HV-IME";
inline constexpr char kQuickGuidePage[] = "its:nomtdu.chm::/Chidannhanh.htm";
inline constexpr char kCandidatePageFile[] = "temp.htm";

// Where the candidate page is written: the user's runtime directory, a memory file system, as
// it is rewritten for every key typed; where the program runs when there is none.
std::filesystem::path CandidatePageFile();

class HVTNP : public QWidget {
 public:
  HVTNP(app::Program& program, const platform::Platform& platform, app::Commands& commands,
        ImeHost& host);
  ~HVTNP() override;

  platform::WindowHandle handle();
  // Shown above all windows, captions and fonts set, a pending reading searched.
  void Open();
  // Runs once the window has been closed, however that happened.
  void onClosed(std::function<void()> closed) { closed_ = std::move(closed); }
  // Runs when the user lets go of the title strip after dragging the window.
  void onDragged(std::function<void()> dragged) { dragged_ = std::move(dragged); }

  // A key typed in the application, as the hook library reports it; the library is told once
  // it has been acted on.
  void KeyReported(const platform::KeyReport& key);
  void KeyUp(int keyCode, int shift) { KeyReported({.keyCode = keyCode, .shift = shift}); }
  // A reading is composed, or keys wait for a paste on its way: every key must come here.
  bool ReadingPending() const;

  void Text1_Change();
  std::u16string TimChu(std::u16string_view reading);
  void Sapxep(std::u16string_view line);
  void DoiHTLM(std::u16string_view fragment);
  void SetCaptions();
  void SetText1Font(std::u16string_view family);
  void ShowMeaning(int place);

  QLineEdit* Text1() const { return text1_; }
  QLabel* Label1() const { return label1_; }
  QGroupBox* Frame1() const { return frame1_; }
  QPushButton* Command1() const { return command1_; }
  QPushButton* Command2(int index) const { return command2_[index]; }
  QPushButton* Command3() const { return command3_; }
  QPushButton* Command4() const { return command4_; }
  QPushButton* Command5() const { return command5_; }
  QPushButton* Command6() const { return command6_; }
  QLabel* Image1() const { return image1_; }
  platform::HtmlView& WebBrowser1() { return *webBrowser1_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  std::u16string DisplaySyllable() const;
  std::u16string OutputSyllable() const;
  void SetText1(std::u16string_view text);
  void ActOn(const platform::KeyReport& key);
  void ActOnKey(int keyCode, int shift);
  void PassForeignKey(const platform::KeyReport& key);
  void TellHook();
  void Deliver(char16_t suffix);
  void DeliverOnceModifiersAreUp(char16_t suffix, std::chrono::steady_clock::time_point until);
  void DeliverNow(char16_t suffix);
  void DeliveryFinished();
  void ActOnWaitingKeys();
  void EmptyComposition();
  void SendKeys(std::initializer_list<std::pair<int, int>> presses);
  void ShowPage(int delta);
  void Command1Released(Qt::MouseButton button);
  void LookUpTypedWord();
  bool DragByTitle(const QMouseEvent& mouse);

  app::Program& program_;
  platform::Platform platform_;
  app::Commands& commands_;
  ImeHost& host_;
  std::function<void()> closed_;
  std::function<void()> dragged_;
  std::u16string VietDictIndex;
  SurrogatePair lastPair_;
  std::chrono::steady_clock::time_point keyTime_;
  std::filesystem::path pageFile_ = CandidatePageFile();
  std::string pageOnShow_;           // the page file's text, while its page is on show
  bool delivering_ = false;          // a delivery waits for the modifiers, or a paste is on its way
  bool emptyWhenDelivered_ = false;  // the reading stays on show until its paste is taken
  std::deque<platform::KeyReport> waitingKeys_;
  std::uint32_t handledSerial_ = 0;  // the hook library's number of the last key acted on
  QPoint dragOffset_;                // where the title strip was caught, while it is dragged
  bool dragging_ = false;

  QLabel* label1_ = nullptr;
  QLabel* image1_ = nullptr;
  QPushButton* command4_ = nullptr;
  QPushButton* command3_ = nullptr;
  QGroupBox* frame1_ = nullptr;
  QLineEdit* text1_ = nullptr;
  std::array<QPushButton*, 10> command2_{};
  QPushButton* command5_ = nullptr;
  QPushButton* command6_ = nullptr;
  QPushButton* command1_ = nullptr;
  platform::HtmlView* webBrowser1_ = nullptr;
};

}  // namespace tavrin::ime
