// tavrin: the main program. Started with the program directory as its current directory.
#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "platform/desktop_platform.h"
#include "platform/fonts/legacy_fonts.h"
#include "shell/program.h"
#include "shell/shell.h"

namespace {

QIcon ProgramIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0xB0, 0x20, 0x20));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(1, 1, 30, 30));
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setBold(true);
  f.setPixelSize(15);
  p.setFont(f);
  p.setPen(QColor(0xFF, 0xE0, 0x40));
  p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("VT"));
  return QIcon(pixmap);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);  // the windows hide; only the close command ends
  QApplication::setWindowIcon(ProgramIcon());
  tavrin::platform::LoadLegacyFonts();
  tavrin::platform::DesktopPlatform desktop(QStringLiteral("VietTavrinU2004"));
  tavrin::platform::Platform platform = desktop.platform();
  tavrin::shell::Program program;
  program.programDir = QCoreApplication::applicationDirPath().toStdString();
  tavrin::shell::Shell shell(program, platform);
  const int started = shell.Start();
  if (started != tavrin::shell::kKeepRunning) return started;
  return app.exec();
}
