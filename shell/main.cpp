// tavrin: the main program. Started with the program directory as its current directory.
#include <QApplication>

#include "app/program.h"
#include "platform/desktop_platform.h"
#include "platform/fonts/legacy_fonts.h"
#include "platform/fonts/user_fonts.h"
#include "platform/qt/termination.h"
#include "shell/shell.h"
#include "shell/tavrin_u.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);  // the windows hide; only the close command ends
  tavrin::platform::qt::EndOnTerminationSignals();
  QApplication::setWindowIcon(tavrin::shell::ProgramIcon());
  tavrin::platform::LoadLegacyFonts();
  tavrin::platform::InstallFontsForUser();  // the same fonts for every application of the user
  tavrin::platform::DesktopPlatform desktop(QStringLiteral("VietTavrinU2004"));
  tavrin::platform::Platform platform = desktop.platform();
  tavrin::app::Program program;
  program.programDir = QCoreApplication::applicationDirPath().toStdString();
  tavrin::shell::Shell shell(program, platform);
  const int started = shell.Start();
  if (started != tavrin::shell::kKeepRunning) return started;
  // A termination signal, before the main loop ran or while it ran, ends the program as the close
  // command does: settings saved, the hook and the library released in their order.
  using tavrin::platform::qt::TerminationRequested;
  const int code = TerminationRequested() ? 0 : app.exec();
  if (TerminationRequested()) shell.Close_Click(11);
  return code;
}
