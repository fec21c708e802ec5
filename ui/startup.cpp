#include "ui/startup.h"

#include <QApplication>
#include <QList>
#include <QPair>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>

namespace quiz::ui {

namespace {

void SayNoDisplay(const char* reason) {
  std::fprintf(stderr,
               "veldran-quiz: нет графического дисплея / no graphical display available (%s)\n",
               reason);
}

QtMessageHandler previous_handler = nullptr;
QList<QPair<QtMsgType, QString>> held_messages;

void HoldMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) {
    SayNoDisplay("cannot connect to the display");
    std::_Exit(1);
  }
  held_messages.append({type, message});
}

// Held while the application object connects to the display: a display
// that cannot be reached ends the program with the no-display line and
// status 1 instead of an abort. Other messages of that moment are passed on
// when the guard goes.
class DisplayGuard {
 public:
  DisplayGuard() { previous_handler = qInstallMessageHandler(HoldMessage); }
  ~DisplayGuard();
  DisplayGuard(const DisplayGuard&) = delete;
  DisplayGuard& operator=(const DisplayGuard&) = delete;
};

DisplayGuard::~DisplayGuard() {
  qInstallMessageHandler(previous_handler);
  for (const auto& [type, message] : held_messages) {
    if (previous_handler != nullptr) {
      previous_handler(type, QMessageLogContext(), message);
    } else {
      std::fprintf(stderr, "%s\n", qPrintable(message));
    }
  }
  held_messages.clear();
}

}  // namespace

bool ChoosePlatform() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
  const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
  const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  if (!x11 && !wayland) {
    SayNoDisplay("DISPLAY is not set");
    return false;
  }
  // Wayland clients cannot place their own windows; through XWayland the
  // windows can be centred.
  if (x11 && wayland) qputenv("QT_QPA_PLATFORM", "xcb");
  return true;
}

void ConfigureApplication() {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setQuitOnLastWindowClosed(false);
}

std::unique_ptr<QApplication> CreateApplication(char* program) {
  if (!ChoosePlatform()) return nullptr;
  // QApplication keeps a reference to its argument count.
  static int argc = 1;
  static char* argv[] = {program, nullptr};
  std::unique_ptr<QApplication> app;
  {
    DisplayGuard guard;
    app = std::make_unique<QApplication>(argc, argv);
  }
  QApplication::setApplicationDisplayName(QStringLiteral("Тест-Викторина по роману Велдран"));
  ConfigureApplication();
  return app;
}

}  // namespace quiz::ui
