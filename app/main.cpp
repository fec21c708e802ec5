// The quiz program: the session's models shown through the widget layer.

#include <QApplication>
#include <optional>

#include "core/session.h"
#include "ui/startup.h"
#include "ui/widget_desktop.h"

int main(int, char** argv) {
  if (!quiz::ui::ChoosePlatform()) return 1;

  // The program reads no arguments, and Qt's own options are not parsed.
  int qt_argc = 1;
  char* qt_argv[] = {argv[0], nullptr};
  std::optional<quiz::ui::DisplayGuard> guard(std::in_place);
  QApplication app(qt_argc, qt_argv);
  guard.reset();
  QApplication::setApplicationDisplayName(QStringLiteral("Тест-Викторина по роману Велдран"));
  quiz::ui::ConfigureApplication();

  quiz::Session session;
  quiz::ui::WidgetDesktop desktop(session);
  session.Start();
  return QApplication::exec();
}
