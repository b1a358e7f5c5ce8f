#include "platform/qt/termination.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace tavrin::platform::qt {
namespace {

int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t requested = 0;

// Only what is safe in a signal handler: a flag, and one byte into the pipe the event loop
// watches.
void OnSignal(int) {
  requested = 1;
  const char byte = 1;
  [[maybe_unused]] const auto written = write(signalPipe[1], &byte, 1);
}

// A byte left in the pipe would wake the loop again and again.
void DrainPipe() {
  char bytes[64];
  while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
  }
}

// A box's or a dialog's own loop is not the main loop: each is closed as if cancelled, and the
// code that opened it goes on with that answer.
void CloseOpenWindows() {
  while (QWidget* popup = QApplication::activePopupWidget()) {
    if (!popup->close()) break;
  }
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible()) {
      dialog->reject();
    }
  }
}

void End() {
  DrainPipe();
  CloseOpenWindows();
  QCoreApplication::exit(0);
}

}  // namespace

void EndOnTerminationSignals() {
  if (signalPipe[0] >= 0 || pipe2(signalPipe, O_NONBLOCK | O_CLOEXEC) != 0) return;
  auto* notifier =
      new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, [] { End(); });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool TerminationRequested() { return requested != 0; }

}  // namespace tavrin::platform::qt
