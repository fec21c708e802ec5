/*
 * Turns window names and ticket rows into input for a Session. Everything goes through Click or
 * RequestClose, which look the window up among the live ones and pass the input on with the
 * session's current time. The ticket functions pick their buttons from the ticket's row and keep
 * no state between calls.
 */
#include "tests/driver/script.h"

#include "core/hub_layout.h"
#include "core/ticket.h"
#include "core/ticket_layout.h"

namespace quiz::testing {

namespace {

std::string_view WindowOf(int k) { return Ticket(k).window; }

}  // namespace

const WindowModel* FindWindow(const Session& session, std::string_view window) {
  for (const WindowModel* model : session.Windows()) {
    if (model->Name() == window) return model;
  }
  return nullptr;
}

void Click(Session& session, std::string_view window, std::string_view element) {
  // Looked up anew for each click, since an earlier one may have closed the window.
  const WindowModel* model = FindWindow(session, window);
  if (model == nullptr) return;
  session.Click(*model, model->Id(element), session.Now());
}

void RequestClose(Session& session, std::string_view window) {
  if (const WindowModel* model = FindWindow(session, window)) {
    session.RequestClose(*model, session.Now());
  }
}

std::string_view AnswerButton(int k, std::size_t q, bool right) {
  const std::size_t scoring = Ticket(k).questions[q].scoring;
  // The wrong answer is the lowest index that does not score: 1 when scoring is 0, otherwise 0.
  return kAnswerButtons[q][right ? scoring : scoring == 0 ? 1 : 0];
}

std::string_view AnswerIn(int k, std::size_t q, AnswerCell cell) {
  const QuestionRow& question = Ticket(k).questions[q];
  for (std::size_t a = 0; a < kAnswersPerQuestion; ++a) {
    if (question.cells[a] == cell) return kAnswerButtons[q][a];
  }
  return {};  // never reached: the answers stand in different cells
}

std::string_view TopLeftAnswer(int k, std::size_t q) {
  return AnswerIn(k, q, AnswerCell::kTopLeft);
}

void AnswerTicket(Session& session, int k, const Choices& choices,
                  const std::function<void()>& after_each) {
  for (std::size_t q = 0; q < choices.size(); ++q) {
    Click(session, WindowOf(k), AnswerButton(k, q, choices[q]));
    // Calling an empty std::function would throw, hence the test.
    if (after_each) after_each();
  }
}

void LeaveTicket(Session& session, int k) { Click(session, WindowOf(k), Ticket(k).results_button); }

void PlayTicket(Session& session, int k, const Choices& choices) {
  // Has to come first: the other clicks go to the window that this one opens, and do nothing
  // without it.
  Click(session, kHubWindow.name, HubTicketButton(k));
  AnswerTicket(session, k, choices);
  LeaveTicket(session, k);
}

void PlayAllTickets(Session& session, const Choices& choices) {
  for (int k = 1; k <= kTicketCount; ++k) PlayTicket(session, k, choices);
}

}  // namespace quiz::testing
