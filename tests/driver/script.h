#pragma once

#include <string_view>

#include "core/screen.h"
#include "core/session.h"

namespace quiz::testing {

// Scripted input by names, for tests and benchmarks, through the session's
// entrances.

// The live window of that name, or nullptr.
Screen* FindWindow(Session& session, std::string_view window);

// A click on a named element of a named window; a window that does not
// exist (any more) gets nothing, an element that the window lacks stops the
// test.
void Click(Session& session, std::string_view window, std::string_view element);

}  // namespace quiz::testing
