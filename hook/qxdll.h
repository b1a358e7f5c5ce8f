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
// go to mainWindow. While target is not 0 every key of the keyboard passes through the library
// (the modifiers excepted), so that nothing overtakes a reading:
// - with the focus in a window of this process, every key but a hot key goes to that window;
// - the keys the candidate window acts on go to target;
// - any other key goes to target too while a reading is under way (KeysHandled said so last, or
//   a key reported since has not been handled yet), else straight to the application.
// Keys go to target each one as it goes down, in the order the keys went down and with the shift
// state of that moment; a held key repeats. Keys reach a window as a ClientMessage of type
// kKeyUpAtom, format 32: l[0] the key code, 0 for a key the candidate window does not act on;
// l[1] the shift state (1 Shift, 2 Control, 4 Alt); l[2] the keysym the key typed; l[3] the
// key's serial number, counting from 1 for each new target (0 for a hot key).
//
// KeysHandled(serial, readingPending) is the target's answer: it has acted on the keys up to
// serial, and a reading is (or is not) composed or on its way to the application.
//
// The program types with spare keycodes that it lists in the root window's property
// kTypingKeycodesAtom (CARDINAL); the library never grabs them.
#pragma once

#include <cstdint>

extern "C" {
int NhanDien(std::uint32_t target, std::uint32_t mainWindow);
int KeysHandled(std::uint32_t serial, int readingPending);
long KeyboardHook(int code, unsigned long wParam, long lParam);
}

namespace tavrin::hook {

inline constexpr int kHookAttach = 1;
inline constexpr int kHookDetach = 2;
inline constexpr const char* kKeyUpAtom = "_TAVRIN_KEY_UP";
inline constexpr const char* kTypingKeycodesAtom = "_TAVRIN_TYPING_KEYCODES";

using NhanDienProc = int (*)(std::uint32_t, std::uint32_t);
using KeysHandledProc = int (*)(std::uint32_t, int);
using KeyboardHookProc = long (*)(int, unsigned long, long);

}  // namespace tavrin::hook
