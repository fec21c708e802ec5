#pragma once

#include <QApplication>
#include <memory>

namespace quiz::ui {

// Chooses the windowing platforms to try before the application object
// exists (ui/startup_platform.h), unless the user named one in
// QT_QPA_PLATFORM. Returns false, after one line on stderr, when there is no
// display to show the windows on or the one there needs a plugin that is
// missing (never on Windows, whose desktop is always there).
bool ChoosePlatform();

// The application-wide settings the windows rely on: the program's name, a
// style that paints the palette's colours as given, and a run that ends only
// through the quiz, not when its last window hides; on Windows also the
// look of Linux (ui/own_look.h).
void ConfigureApplication();

// The program's application object: the platform chosen, no argument of
// the user's read (nor Qt's own options), the settings above applied.
// nullptr, after one line on stderr, when there is no display or it cannot
// be reached.
std::unique_ptr<QApplication> CreateApplication(char* program);

}  // namespace quiz::ui
