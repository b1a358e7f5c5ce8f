// Marovi: the reading editor. Edits the corrections file "Marovi.txt" of its current directory,
// which the main program starts it in (the program directory).
#include <QApplication>

#include "platform/qt/qt_platform.h"
#include "platform/qt/termination.h"
#include "tools/marovi/marovi_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tavrin::platform::qt::EndOnTerminationSignals();
  tavrin::platform::qt::QtMessages messages;
  const std::filesystem::path path = tavrin::marovi::kCorrectionsFileName;
  tavrin::marovi::LoadedCorrections loaded = tavrin::marovi::LoadCorrections(path);
  if (loaded.failed) {
    // Editing an empty list in its place would lose the file's corrections at the first save.
    messages.show(u"Không đọc được tệp \"Marovi.txt\": " +
                      tavrin::ime::ProblemTextVi(loaded.problem, loaded.error) + u" !",
                  tavrin::marovi::kMessageTitle, tavrin::platform::Buttons::Ok,
                  tavrin::platform::Icon::Critical);
    return 1;
  }
  tavrin::marovi::MaroviWindow window(messages, path, std::move(loaded.file));
  window.show();
  return app.exec();
}
