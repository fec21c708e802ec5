#include "tests/driver/script.h"

#include "core/hub_layout.h"
#include "core/ticket_bank.h"
#include "core/ticket_layout.h"

namespace quiz::testing {

namespace {

std::string_view WindowOf(int k) { return TicketWindow(Ticket(k)).name; }

}  // namespace

const WindowModel* FindWindow(const Session& session, std::string_view window) {
  for (const WindowModel* model : session.Windows()) {
    if (model->Name() == window) return model;
  }
  return nullptr;
}

void Click(Session& session, std::string_view window, std::string_view element) {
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
  const QuestionContent& question = Ticket(k).questions[q];
  if (right) return question.correct;
  for (const AnswerContent& answer : question.answers) {
    if (answer.button != question.correct) return answer.button;
  }
  return {};  // never reached: a question has four answers and one scoring button
}

std::string_view TopLeftAnswer(int k, std::size_t q) {
  for (const AnswerContent& answer : Ticket(k).questions[q].answers) {
    if (answer.cell == AnswerCell::kTopLeft) return answer.button;
  }
  return {};  // never reached: the four answers stand in four different cells
}

void AnswerTicket(Session& session, int k, const Choices& choices,
                  const std::function<void()>& after_each) {
  for (std::size_t q = 0; q < choices.size(); ++q) {
    Click(session, WindowOf(k), AnswerButton(k, q, choices[q]));
    if (after_each) after_each();
  }
}

void LeaveTicket(Session& session, int k) {
  Click(session, WindowOf(k), Ticket(k).results_button);
}

void PlayTicket(Session& session, int k, const Choices& choices) {
  Click(session, kHubWindow.name, HubTicketButton(k));
  AnswerTicket(session, k, choices);
  LeaveTicket(session, k);
}

void PlayAllTickets(Session& session, const Choices& choices) {
  for (int k = 1; k <= kTicketCount; ++k) PlayTicket(session, k, choices);
}

}  // namespace quiz::testing
