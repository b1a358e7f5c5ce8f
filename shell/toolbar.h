// The main toolbar tbToolbar: its nine buttons, the one tooltip that follows the mouse over them,
// and what each button does (tbToolBar_ButtonClick).
#pragma once

#include <QObject>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/commands.h"
#include "app/program.h"
#include "platform/platform.h"

class QToolBar;

namespace tavrin::shell {

class TavrinU;
class Menus;

struct ToolbarButtonRow {
  const char* key;
  std::u16string_view tooltip;
  const char* face;  // the picture: a short text on a coloured tile
  unsigned rgb;
  bool checkable;  // pressed and raised by the switches only
};

extern const std::array<ToolbarButtonRow, 9> kToolbarButtons;

// The toolbar's tooltip for a mouse position, measured from the left edge of the first button:
// that of the button under the mouse, none beyond the ninth.
std::u16string_view ToolbarTooltip(int x, int buttonWidth);

// The code point of the character whose dictionary page is at address: the whole run of decimal
// digits before ".htm" ("its:nomtdu.chm::/n131072.htm" gives 131072).
std::optional<char32_t> ShownCharacter(std::string_view address);

class Toolbar : public QObject {
 public:
  Toolbar(TavrinU& window, QToolBar& bar, Menus& menus, app::Program& program,
          platform::Platform& platform, app::Commands& commands);

  // A button of kToolbarButtons added to the bar; its tooltip is the bar's moving one.
  void Watch(QWidget* button);
  void tbToolBar_ButtonClick(std::string_view key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MouseMove(int x);
  void Han();
  void Nom();
  void Viet();
  void Quit();
  void FindTypedReading();

  TavrinU& window_;
  QToolBar& bar_;
  Menus& menus_;
  app::Program& program_;
  platform::Platform& platform_;
  app::Commands& commands_;
  std::u16string wordList_;  // "tdviet.idx", read once by the first "Viet" that finds it
};

}  // namespace tavrin::shell
