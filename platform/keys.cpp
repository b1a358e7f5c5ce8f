#include "platform/keys.h"

#include <QtCore/qnamespace.h>
#include <X11/keysym.h>

#include <array>

namespace tavrin::platform {
namespace {

struct KeyRow {
  int vk;
  std::uint32_t keysym;
  int qtKey;
};

// Keys other than digits and letters, which follow their ASCII codes in all three.
constexpr std::array kKeys{
    KeyRow{kVkBack, XK_BackSpace, Qt::Key_Backspace},
    KeyRow{kVkTab, XK_Tab, Qt::Key_Tab},
    KeyRow{kVkReturn, XK_Return, Qt::Key_Return},
    KeyRow{kVkShift, XK_Shift_L, Qt::Key_Shift},
    KeyRow{kVkControl, XK_Control_L, Qt::Key_Control},
    KeyRow{kVkMenu, XK_Alt_L, Qt::Key_Alt},
    KeyRow{kVkEscape, XK_Escape, Qt::Key_Escape},
    KeyRow{kVkSpace, XK_space, Qt::Key_Space},
    KeyRow{kVkPrior, XK_Prior, Qt::Key_PageUp},
    KeyRow{kVkNext, XK_Next, Qt::Key_PageDown},
    KeyRow{kVkEnd, XK_End, Qt::Key_End},
    KeyRow{kVkHome, XK_Home, Qt::Key_Home},
    KeyRow{kVkLeft, XK_Left, Qt::Key_Left},
    KeyRow{kVkUp, XK_Up, Qt::Key_Up},
    KeyRow{kVkRight, XK_Right, Qt::Key_Right},
    KeyRow{kVkDown, XK_Down, Qt::Key_Down},
    KeyRow{kVkInsert, XK_Insert, Qt::Key_Insert},
    KeyRow{kVkDelete, XK_Delete, Qt::Key_Delete},
    KeyRow{kVkComma, XK_comma, Qt::Key_Comma},
    KeyRow{kVkPeriod, XK_period, Qt::Key_Period},
    KeyRow{91, XK_Super_L, Qt::Key_Super_L},
    KeyRow{92, XK_Super_R, Qt::Key_Super_R},
    KeyRow{93, XK_Menu, Qt::Key_Menu},
    KeyRow{186, XK_semicolon, Qt::Key_Semicolon},
    KeyRow{187, XK_equal, Qt::Key_Equal},
    KeyRow{189, XK_minus, Qt::Key_Minus},
    KeyRow{191, XK_slash, Qt::Key_Slash},
    KeyRow{192, XK_grave, Qt::Key_QuoteLeft},
    KeyRow{219, XK_bracketleft, Qt::Key_BracketLeft},
    KeyRow{220, XK_backslash, Qt::Key_Backslash},
    KeyRow{221, XK_bracketright, Qt::Key_BracketRight},
    KeyRow{222, XK_apostrophe, Qt::Key_Apostrophe},
};

bool IsDigit(int vk) { return vk >= '0' && vk <= '9'; }
bool IsLetter(int vk) { return vk >= 'A' && vk <= 'Z'; }

}  // namespace

std::optional<std::uint32_t> KeysymOfVirtualKey(int virtualKey) {
  if (IsDigit(virtualKey)) return XK_0 + (virtualKey - '0');
  if (IsLetter(virtualKey)) return XK_a + (virtualKey - 'A');
  for (const KeyRow& row : kKeys) {
    if (row.vk == virtualKey) return row.keysym;
  }
  if (virtualKey >= 112 && virtualKey <= 123) return XK_F1 + (virtualKey - 112);
  return std::nullopt;
}

std::optional<int> VirtualKeyOfKeysym(std::uint32_t keysym) {
  if (keysym >= XK_0 && keysym <= XK_9) return '0' + static_cast<int>(keysym - XK_0);
  if (keysym >= XK_a && keysym <= XK_z) return 'A' + static_cast<int>(keysym - XK_a);
  if (keysym >= XK_A && keysym <= XK_Z) return 'A' + static_cast<int>(keysym - XK_A);
  if (keysym == XK_Shift_R) return kVkShift;
  if (keysym == XK_Control_R) return kVkControl;
  if (keysym == XK_Alt_R || keysym == XK_ISO_Level3_Shift) return kVkMenu;
  if (keysym == XK_KP_Enter) return kVkReturn;
  for (const KeyRow& row : kKeys) {
    if (row.keysym == keysym) return row.vk;
  }
  if (keysym >= XK_F1 && keysym <= XK_F12) return 112 + static_cast<int>(keysym - XK_F1);
  return std::nullopt;
}

std::optional<int> QtKeyOfVirtualKey(int virtualKey) {
  if (IsDigit(virtualKey) || IsLetter(virtualKey)) return virtualKey;  // Qt::Key_0.., Key_A..
  for (const KeyRow& row : kKeys) {
    if (row.vk == virtualKey) return row.qtKey;
  }
  if (virtualKey >= 112 && virtualKey <= 123) return Qt::Key_F1 + (virtualKey - 112);
  return std::nullopt;
}

std::optional<int> VirtualKeyOfQtKey(int qtKey) {
  if (IsDigit(qtKey) || IsLetter(qtKey)) return qtKey;
  if (qtKey == Qt::Key_Enter) return kVkReturn;
  if (qtKey == Qt::Key_Meta) return 91;
  for (const KeyRow& row : kKeys) {
    if (row.qtKey == qtKey) return row.vk;
  }
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
  return std::nullopt;
}

}  // namespace tavrin::platform
