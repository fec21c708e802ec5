#pragma once

#include <QWidget>

namespace quiz::ui {

// Asks the desktop to keep the window off the task bar and the pager. On
// X11 that is _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER, set
// on the native window before it is mapped (the toolkit keeps what it
// finds there when it adds its own states). Elsewhere it does nothing.
void AskToStayOffTaskBar(QWidget& window);

// Offers the desktop no action on the window but closing it: no minimising,
// maximising, moving or resizing. On X11 the window's Motif hints say so,
// set on the native window before it is mapped (the toolkit's own hints
// for a frameless window allow every action); the manager's
// _NET_WM_ALLOWED_ACTIONS follows them. Elsewhere it does nothing.
void OfferOnlyClosing(QWidget& window);

// Brings a shown window back: out of the minimised state or the desktop's
// "show desktop", on top of the others and with the keyboard focus. On X11
// it is mapped again (which leaves the iconic state) and the manager is
// asked to activate it with _NET_ACTIVE_WINDOW as the user's own choice
// (the user started the quiz again): a manager refuses an application's
// request when it thinks the user has gone on elsewhere.
void BringBack(QWidget& window);

// Ends the program, with one line on stderr and status 1, when the window
// system destroys the native window of one of its windows that the program
// did not destroy itself (another client killing it): the run could not go
// on without it. X11 only; elsewhere it does nothing.
void EndWhenAWindowIsDestroyedFromOutside();

}  // namespace quiz::ui
