#pragma once

namespace quiz::ui {

// Ends the event loop, as the menu's "Выход" would, when the session asks
// the program to end (SIGTERM at logout, SIGHUP when its terminal goes,
// SIGINT): what the run holds is then let go in order, its single-run files
// included, rather than left for the next start to find stale. Nothing on
// Windows, whose desktop closes the windows instead.
void EndOnTerminationSignals();

}  // namespace quiz::ui
