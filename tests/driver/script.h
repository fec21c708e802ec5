#pragma once

#include <string>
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

// One step of a random run: a click on a named element, a close request, or
// the clock moving on by some milliseconds.
struct Step {
  enum Kind { kClick, kClose, kAdvance } kind;
  std::string window;
  std::string element;
  int ms = 0;
};

// "click Form2.Command5", "close Form1", "advance 40".
inline std::string Describe(const Step& step) {
  switch (step.kind) {
    case Step::kClick:
      return "click " + step.window + "." + step.element;
    case Step::kClose:
      return "close " + step.window;
    case Step::kAdvance:
      return "advance " + std::to_string(step.ms);
  }
  return "";
}

}  // namespace quiz::testing
