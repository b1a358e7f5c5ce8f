// Ending the program on a termination signal (the session's end, kill, Control+C, a closed
// terminal) in whatever state it is in: the main loop running, a message box or a dialog open,
// or start-up not yet at the main loop. What the program changed on the desktop (the spare
// keycodes it mapped for typing, the keys it grabbed) is put back on the way out.
#pragma once

namespace tavrin::platform::qt {

// SIGTERM, SIGINT and SIGHUP: every open message box and dialog is closed as if cancelled, every
// event loop ends, and no further box opens. Needs a QApplication.
void EndOnTerminationSignals();

// A termination signal has come: the program is to end as its close command ends it.
bool TerminationRequested();

}  // namespace tavrin::platform::qt
