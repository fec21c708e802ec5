#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/session.h"
#include "core/ticket.h"
#include "core/window_model.h"

namespace quiz::testing {

// Scripted input by names, for tests and benchmarks, through the session's
// entrances, at the session's time.

// The live window of that name, or nullptr.
const WindowModel* FindWindow(const Session& session, std::string_view window);

// A click now on a named element of a named window; a window that does not
// exist (any more) gets nothing, an element that the window lacks stops the
// test.
void Click(Session& session, std::string_view window, std::string_view element);
// A close request now to the window of that name, if it exists.
void RequestClose(Session& session, std::string_view window);

// Tickets played by their rows: every button comes from Ticket(k).

// For each of a ticket's three questions, whether it is answered right.
using Choices = std::array<bool, 3>;
inline constexpr Choices kAllRight = {true, true, true};
inline constexpr Choices kAllWrong = {false, false, false};

// The button that answers question q (0..2) of ticket k right, or else the
// first of its answers that scores nothing.
std::string_view AnswerButton(int k, std::size_t q, bool right);
// The answer that stands in that cell in question q (0..2) of ticket k.
std::string_view AnswerIn(int k, std::size_t q, AnswerCell cell);
// The answer in the top-left cell of question q (0..2) of ticket k: the
// first in keyboard order, where the focus lands.
std::string_view TopLeftAnswer(int k, std::size_t q);

// Answers the three questions of ticket k in its open window, running
// after_each (if given) after every answer.
void AnswerTicket(Session& session, int k, const Choices& choices,
                  const std::function<void()>& after_each = {});
// Presses the results button of ticket k.
void LeaveTicket(Session& session, int k);
// Takes ticket k from the hub's grid, answers it and presses its results
// button.
void PlayTicket(Session& session, int k, const Choices& choices);
// Plays every ticket in turn, from 1 on, each with the same choices.
void PlayAllTickets(Session& session, const Choices& choices);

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
