#include "ui/end_on_signal.h"

#include <QCoreApplication>

#ifndef Q_OS_WIN
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <csignal>
#endif

namespace quiz::ui {

#ifndef Q_OS_WIN
namespace {

// The handler may only write to a descriptor; the event loop reads the
// other end of the pair and quits.
std::array<int, 2> signal_pair{-1, -1};

void WriteSignal(int) {
  const char byte = 1;
  // A full pair already holds a wake-up: a lost byte changes nothing.
  [[maybe_unused]] const auto written = write(signal_pair[0], &byte, 1);
}

}  // namespace

void EndOnTerminationSignals() {
  if (signal_pair[0] >= 0) return;
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signal_pair.data()) != 0) {
    return;
  }
  auto* notifier =
      new QSocketNotifier(signal_pair[1], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    char byte = 0;
    while (read(signal_pair[1], &byte, 1) > 0) {
    }
    QCoreApplication::exit(0);
  });
  struct sigaction action {};
  action.sa_handler = WriteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}
#else
void EndOnTerminationSignals() {}
#endif

}  // namespace quiz::ui
