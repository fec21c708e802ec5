#pragma once

#include <QWidget>

namespace quiz::ui {

// Asks the desktop to keep the window off the task bar and the pager. On
// X11 that is _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER, set
// on the native window before it is mapped (the toolkit keeps what it
// finds there when it adds its own states). Elsewhere it does nothing.
void AskToStayOffTaskBar(QWidget& window);

}  // namespace quiz::ui
