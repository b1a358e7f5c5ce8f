// The keyboard-hook library libqxdll.so: system-wide keys of the X display for the program that
// loads it. The program binds both exports by name.
//
// KeyboardHook is the hook procedure. The program installs it by calling it with kHookAttach:
// the library opens a display connection of its own, grabs the hot keys on the root window and
// serves that connection on a thread of its own, so that the keyboard never waits for the
// program's windows. kHookAttach answers a negative number when there is no display.
// kHookDetach ungrabs everything, ends the thread and closes the connection.
//
// NhanDien(target, mainWindow) says where keys go, and returns once the grabs follow it. Hot keys
// go to mainWindow; while target is not 0 the keys the candidate window acts on are grabbed too
// and go to target, each one as it goes down, in the order the keys went down and with the shift
// state of that moment; a held key repeats. Keys reach a window as a ClientMessage of type
// kKeyUpAtom, format 32: l[0] the key code, l[1] the shift state (1 Shift, 2 Control, 4 Alt).
#pragma once

#include <cstdint>

extern "C" {
int NhanDien(std::uint32_t target, std::uint32_t mainWindow);
long KeyboardHook(int code, unsigned long wParam, long lParam);
}

namespace tavrin::hook {

inline constexpr int kHookAttach = 1;
inline constexpr int kHookDetach = 2;
inline constexpr const char* kKeyUpAtom = "_TAVRIN_KEY_UP";

using NhanDienProc = int (*)(std::uint32_t, std::uint32_t);
using KeyboardHookProc = long (*)(int, unsigned long, long);

}  // namespace tavrin::hook
