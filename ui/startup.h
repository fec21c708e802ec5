#pragma once

namespace quiz::ui {

// Chooses the windowing platform before the application object exists.
// Returns false, after one line on stderr, when there is no display to
// show the windows on.
bool ChoosePlatform();

// Held while the application object connects to the display: a display
// that cannot be reached ends the program with the same one line and status
// 1 instead of an abort. Other messages of that moment are passed on when
// the guard goes.
class DisplayGuard {
 public:
  DisplayGuard();
  ~DisplayGuard();
  DisplayGuard(const DisplayGuard&) = delete;
  DisplayGuard& operator=(const DisplayGuard&) = delete;
};

// The application-wide settings the windows rely on: a style that paints
// the palette's colours as given, and a run that ends only through the
// quiz, not when its last window hides.
void ConfigureApplication();

}  // namespace quiz::ui
