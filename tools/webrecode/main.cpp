// Webrecode: Big5 or GB text made readable as Unicode by the browser engine, which decodes a
// page that declares the encoding. Its files ("temp.htm", the help page) are in the program
// directory.
#include <QApplication>

#include <filesystem>

#include "platform/desktop_platform.h"
#include "platform/fonts/legacy_fonts.h"
#include "platform/qt/termination.h"
#include "platform/web/web_engine_view.h"
#include "tools/webrecode/webrecode_window.h"

int main(int argc, char** argv) {
  tavrin::platform::qt::PrepareWebEngineApplication();
  QApplication app(argc, argv);
  tavrin::platform::qt::EndOnTerminationSignals();
  tavrin::platform::LoadLegacyFonts();
  tavrin::platform::DesktopPlatform desktop(QStringLiteral("Webrecode"));
  // "temp.htm" goes where the program runs: the build's program directory, or the user's own
  // directory the installed launcher starts it in (the installed one cannot be written).
  tavrin::webrecode::Form1 window(desktop.platform(), std::filesystem::current_path().string());
  window.show();
  const int status = app.exec();
  // A termination signal ends the loop without closing the window: "temp.htm" goes all the same.
  window.close();
  return status;
}
