// What the end-to-end timing probes (ime_latency, screen_latency) share: the application window
// they type into, and the program's hot keys pressed as a typist presses them.
#pragma once

#include <X11/Xlib.h>

namespace tavrin::bench {

// A window "Latency probe" with this process's id (_NET_WM_PID), as an application's; not mapped.
Window CreateProbeWindow(Display* d);

// Control+Alt+key down and up again through XTest, flushed: Control+Alt+Space switches the input
// method on or off, Control+Alt+C and +R look up and transliterate the selection.
void PressHotKey(Display* d, KeySym key);

}  // namespace tavrin::bench
