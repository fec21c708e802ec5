// The quiz program: the session's models shown through the widget layer.

#include "core/session.h"
#include "ui/startup.h"
#include "ui/widget_desktop.h"

int main(int, char** argv) {
  const auto app = quiz::ui::CreateApplication(argv[0]);
  if (app == nullptr) return 1;
  quiz::Session session;
  quiz::ui::WidgetDesktop desktop(session);
  session.Start();
  return QApplication::exec();
}
