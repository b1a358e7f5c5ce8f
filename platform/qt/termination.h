// Ending the program on a termination signal (the session's end, kill) through the event loop,
// so that what it changed on the desktop is put back on the way out: the spare keycodes it
// mapped for typing and the keys it grabbed.
#pragma once

namespace tavrin::platform::qt {

// SIGTERM, SIGINT and SIGHUP quit the application's event loop. Needs a QCoreApplication.
void QuitOnTerminationSignals();

}  // namespace tavrin::platform::qt
