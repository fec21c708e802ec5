#include "tests/driver/script.h"

namespace quiz::testing {

Screen* FindWindow(Session& session, std::string_view window) {
  for (Screen* screen : session.Windows()) {
    if (screen->Name() == window) return screen;
  }
  return nullptr;
}

void Click(Session& session, std::string_view window, std::string_view element) {
  Screen* screen = FindWindow(session, window);
  if (screen == nullptr) return;
  session.Click(*screen, screen->Id(element));
}

}  // namespace quiz::testing
