// The lookup area of the main window: the candidates of the reading typed in the lookup box, ten
// to a page in the candidate view with the count line beside, the page and number buttons that
// copy a candidate and show its dictionary page, and two hidden commands: the picture that copies
// the browser pane's character as a reference and the heading that converts a table. The main
// window owns the controls; this acts on their events.
#pragma once

#include <QObject>

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "app/commands.h"
#include "app/program.h"
#include "lookup/page_address.h"
#include "platform/html_view.h"
#include "platform/platform.h"
#include "viet/lookup_box.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tavrin::lookup {

struct LookupAreaControls {
  QLineEdit* Text1 = nullptr;
  QLabel* Label1 = nullptr;  // heading of the number buttons
  QLabel* Label2 = nullptr;  // count line
  std::array<QPushButton*, 10> Command2{};
  std::array<QPushButton*, 2> Command1{};  // ">" and "<"
  QWidget* Picture3 = nullptr;
  platform::HtmlView* WebBrowser1 = nullptr;  // the browser pane
  platform::HtmlView* WebBrowser2 = nullptr;  // the candidate view
};

// The check mark of a menu item of the main window, by name.
using MenuChecked = std::function<bool(std::string_view menuItem)>;

// A Hán mode is "TelexH", "PinYin" or "CangJieH" checked; a Nôm mode "TelexN" or "CangJie".
ModeMarks MarksOfMenu(const MenuChecked& checked);

inline constexpr char kCandidatePageFile[] = "temp.htm";

class LookupArea : public QObject, public viet::LookupBoxHost {
 public:
  LookupArea(const LookupAreaControls& controls, app::Program& program,
             const platform::Platform& platform, app::Commands& commands, MenuChecked checked);

  viet::LookupBox& box() { return box_; }

  // What the lookup box asks.
  bool checked(std::string_view menuItem) override;
  void FindReading(std::u16string_view reading) override;
  void WriteCandidatePage(std::u16string_view fragment) override;
  void EmptyCountLine() override;

  void Command1_Click(int index);
  void Command2_Click(int index);
  void Picture3_Click();
  void Label1_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  LookupAreaControls controls_;
  app::Program& program_;
  platform::Platform platform_;
  app::Commands& commands_;
  MenuChecked checked_;
  viet::LookupBox box_;
};

}  // namespace tavrin::lookup
