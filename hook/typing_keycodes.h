// The spare keycodes the program types with, as it lists them in the root window's property
// hook::kTypingKeycodesAtom: the program writes the list, the keyboard-hook library leaves those
// keycodes alone, and a later copy of the program takes back what a killed one left mapped.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

#include "hook/qxdll.h"

namespace tavrin::hook {

inline std::vector<unsigned> TypingKeycodes(Display* d) {
  std::vector<unsigned> codes;
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, kTypingKeycodesAtom, False), 0,
                         256, False, XA_CARDINAL, &type, &format, &items, &after,
                         &data) == Success &&
      data && format == 32) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    codes.assign(values, values + items);
  }
  if (data) XFree(data);
  return codes;
}

}  // namespace tavrin::hook
