// The quiz program: the session's models shown through the widget layer.

#include <cstdio>

#include "core/session.h"
#include "ui/end_on_signal.h"
#include "ui/single_run.h"
#include "ui/startup.h"
#include "ui/widget_desktop.h"
#include "ui/window_hints.h"

int main(int, char** argv) {
  const auto app = quiz::ui::CreateApplication(argv[0]);
  if (app == nullptr) return 1;
  // A second quiz on the same desktop would be a second score.
  quiz::ui::SingleRun single_run;
  quiz::ui::WidgetDesktop* shown = nullptr;
  if (!single_run.Take([&shown] {
        if (shown != nullptr) shown->BringToFront();
      })) {
    std::fprintf(stderr,
                 "veldran-quiz: викторина уже запущена, её окно выведено вперёд / the quiz is "
                 "already running; its window was brought to the front\n");
    return 0;
  }
  quiz::ui::EndWhenAWindowIsDestroyedFromOutside();
  quiz::ui::EndOnTerminationSignals();
  quiz::Session session;
  quiz::ui::WidgetDesktop desktop(session);
  shown = &desktop;
  session.Start();
  return QApplication::exec();
}
