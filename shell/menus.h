// The popup menu Menunoi: its items, and what each one does when clicked.
#pragma once

#include <QPointer>

#include <array>
#include <string_view>

#include "app/commands.h"
#include "app/program.h"
#include "platform/platform.h"

namespace tavrin::shell {

class TavrinU;
class QXAbout;

struct MenuItemRow {
  const char* name;
  int index;  // -1: none
  std::u16string_view caption;
  bool checkable;
};

// From top to bottom; "-" is a separator.
extern const std::array<MenuItemRow, 26> kMenuItems;

// The help viewer's command line and the companion programs' (the program name, then its
// arguments), by item; nothing for an item that starts no program.
std::u16string_view CommandLineOf(std::string_view item);

class Menus {
 public:
  Menus(TavrinU& window, app::Program& program, platform::Platform& platform,
        app::Commands& commands);
  ~Menus();

  // The click of an item, with its index.
  void Click(std::string_view name, int index);
  QXAbout* about() const;

 private:
  void StartProgram(std::u16string_view commandLine);
  void Help();
  void ShowAbout();
  void VFont();
  void CFont();

  TavrinU& window_;
  app::Program& program_;
  platform::Platform& platform_;
  app::Commands& commands_;
  QPointer<QXAbout> about_;  // loaded by the item "about" until it unloads itself
};

}  // namespace tavrin::shell
