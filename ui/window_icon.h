#pragma once

#include <QWidget>

namespace quiz::ui {

// Gives the window the program's icon, the desktop entry's own rendered at
// the sizes window switchers and task bars draw, so that they show it
// rather than a generic one; on X11 Qt writes it into _NET_WM_ICON. On
// Windows the program's resources hold the icon, and this does nothing.
void GiveProgramIcon(QWidget& window);

}  // namespace quiz::ui
