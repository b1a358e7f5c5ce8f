#include "platform/fake/offscreen.h"

namespace tavrin::platform::fake {

QApplication& OffscreenApplication() {
  static int argc = 1;
  static char name[] = "window_test";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

TemporaryWorkingDirectory::TemporaryWorkingDirectory()
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(path());
}

TemporaryWorkingDirectory::~TemporaryWorkingDirectory() {
  std::filesystem::current_path(previous_);
}

}  // namespace tavrin::platform::fake
