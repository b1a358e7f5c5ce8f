// What the input method reads and sets on the main window: the check marks of its menu items,
// its toolbar buttons, its status line and lookup box. The main window implements it.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace tavrin::ime {

class ImeHost {
 public:
  virtual ~ImeHost() = default;
  // Menu items by name: "IMEstate", "TelexH", "TelexN", "CangJieH", "CangJie", "PinYin",
  // "Unicode", "VW2", "VNI2", "TCVN".
  virtual bool checked(std::string_view menuItem) = 0;
  virtual void setChecked(std::string_view menuItem, bool checked) = 0;
  // Toolbar buttons by key: "Han", "Nom", "Viet", "IME".
  virtual bool pressed(std::string_view button) = 0;
  virtual void setPressed(std::string_view button, bool pressed) = 0;
  virtual void setStatusText(std::u16string_view text) = 0;
  virtual void setLookupBoxFont(std::u16string_view family) = 0;
  // Minimizes the main window when it is in the normal state, so that the application the user
  // works in comes to the front.
  virtual void minimizeIfNormal() = 0;
  // Empties the lookup box, its candidates and count line, as Escape does with the input method
  // off.
  virtual void emptyLookupBox() = 0;
  virtual platform::WindowHandle mainWindow() = 0;
};

}  // namespace tavrin::ime
