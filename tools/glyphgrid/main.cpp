// Glyphgrid: the character map, 32 Unicode characters at a time with their codes in a chosen
// font, to look through a font and copy characters from.
#include <QApplication>

#include "platform/desktop_platform.h"
#include "platform/fonts/legacy_fonts.h"
#include "platform/qt/termination.h"
#include "tools/glyphgrid/glyphgrid_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tavrin::platform::qt::EndOnTerminationSignals();
  tavrin::platform::LoadLegacyFonts();
  tavrin::platform::DesktopPlatform desktop(QStringLiteral("Glyphgrid"));
  tavrin::glyphgrid::Form1 window(desktop.platform());
  window.show();
  return app.exec();
}
