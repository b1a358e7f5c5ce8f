// Tabwright: the input-method table editor. Edits the table files of its current directory, which
// the main program starts it in (the program directory).
#include <QApplication>

#include <filesystem>

#include "platform/fonts/legacy_fonts.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/termination.h"
#include "tools/tabwright/tabwright_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tavrin::platform::qt::EndOnTerminationSignals();
  tavrin::platform::LoadLegacyFonts();
  tavrin::platform::qt::QtMessages messages;
  tavrin::tabwright::Tabwright window(messages, std::filesystem::current_path());
  window.show();
  return app.exec();
}
