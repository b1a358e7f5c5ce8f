// Webrecode: Big5 or GB text made readable as Unicode by the browser engine, which decodes a
// page that declares the encoding. Its files ("temp.htm", the help page) are in the program
// directory.
#include <QApplication>

#include "platform/desktop_platform.h"
#include "platform/fonts/legacy_fonts.h"
#include "platform/qt/termination.h"
#include "platform/web/web_engine_view.h"
#include "tools/webrecode/webrecode_window.h"

int main(int argc, char** argv) {
  tavrin::platform::qt::PrepareWebEngineApplication();
  QApplication app(argc, argv);
  tavrin::platform::qt::QuitOnTerminationSignals();
  tavrin::platform::LoadLegacyFonts();
  tavrin::platform::DesktopPlatform desktop(QStringLiteral("Webrecode"));
  tavrin::webrecode::Form1 window(desktop.platform(),
                                  QCoreApplication::applicationDirPath().toStdString());
  window.show();
  const int status = app.exec();
  window
      .close();  // a termination signal ends the loop without closing: "temp.htm" goes all the same
  return status;
}
