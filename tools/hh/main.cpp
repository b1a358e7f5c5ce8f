// hh: the help viewer. "hh tvhelp.chm" shows the guide; the name is relative to the current
// directory, as the main program passes it.
#include <QApplication>

#include <filesystem>

#include "platform/qt/qt_platform.h"
#include "tools/hh/help_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  tavrin::platform::qt::QtMessages messages;
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() < 2) {
    messages.show(u"Usage: hh FILE.chm[::/page.htm]", u"hh", tavrin::platform::Buttons::Ok,
                  tavrin::platform::Icon::Information);
    return 2;
  }
  auto window =
      tavrin::hh::OpenHelpWindow(arguments[1].toStdString(), std::filesystem::current_path(),
                                 QCoreApplication::applicationDirPath().toStdString(), messages);
  if (!window) return 1;
  window->show();
  return app.exec();
}
