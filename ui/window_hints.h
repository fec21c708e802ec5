#pragma once

#include <QWidget>

namespace quiz::ui {

// Asks the desktop to keep the window off the task bar and the pager. On
// X11 that is _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER, set
// on the native window before it is mapped (the toolkit keeps what it
// finds there when it adds its own states). Elsewhere it does nothing.
void AskToStayOffTaskBar(QWidget& window);

// Ends the program, with one line on stderr and status 1, when the window
// system destroys the native window of one of its windows that the program
// did not destroy itself (another client killing it): the run could not go
// on without it. X11 only; elsewhere it does nothing.
void EndWhenAWindowIsDestroyedFromOutside();

}  // namespace quiz::ui
