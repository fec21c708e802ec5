#include "ui/startup.h"

#include <QApplication>
#include <QStyleFactory>
#include <cstdio>

namespace quiz::ui {

bool ChoosePlatform() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
  const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
  const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  if (!x11 && !wayland) {
    std::fputs(
        "veldran-quiz: нет графического дисплея / no graphical display available "
        "(DISPLAY is not set)\n",
        stderr);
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

}  // namespace quiz::ui
