// glyphsnap: one character in a chosen font and colour to a BMP, JPG or WMF picture on the
// clipboard. Its files ("temp.bmp", "temp.jpg", "temp.wmf") go to the current directory, which
// the main program starts it in (the program directory).
#include <QApplication>

#include "platform/desktop_platform.h"
#include "platform/fonts/legacy_fonts.h"
#include "platform/qt/termination.h"
#include "tools/glyphsnap/glyphsnap_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tavrin::platform::qt::EndOnTerminationSignals();
  tavrin::platform::LoadLegacyFonts();
  tavrin::platform::DesktopPlatform desktop(QStringLiteral("glyphsnap"));
  tavrin::glyphsnap::Form1 window(desktop.platform());
  window.show();
  return app.exec();
}
