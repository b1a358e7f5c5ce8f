// QtWebEngine behind the program's WebEngine interface, in tavrin-web, the browser engine's own
// process.
#pragma once

#include "platform/qt/web_engine.h"

namespace tavrin::platform::qt {

// Chromium's sandbox cannot start for root, nor where the kernel refuses user namespaces to
// ordinary users (some containers and hardened kernels); there, and only there, it is left off.
bool SandboxCanRun();

// What a program does before it makes its QApplication when it will show the engine: the sandbox
// left off where it cannot run, and OpenGL contexts shared with the windows' from the start.
void PrepareWebEngineApplication();

// The view, owned by parent (none: a window of its own).
WebEngine* CreateWebEngineView(WebEngineHost& host, HelpPages helpPages, QWidget* parent);

}  // namespace tavrin::platform::qt
