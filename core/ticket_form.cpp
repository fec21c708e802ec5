#include "core/ticket_form.h"

namespace quiz {

TicketForm::TicketForm(int k, ScoreLedger& ledger, TicketHost& host)
    : WindowModel(TicketWindow(Ticket(k)), TicketLayout(Ticket(k))),
      content_(Ticket(k)),
      ledger_(ledger),
      host_(host),
      results_(Id(content_.results_button)) {
  for (std::size_t q = 0; q < 3; ++q) {
    const QuestionContent& question = content_.questions[q];
    labels_[q] = Id(question.label);
    scoring_[q] = Id(question.correct);
    for (std::size_t a = 0; a < 4; ++a) answers_[q][a] = Id(question.answers[a].button);
  }
}

void TicketForm::OnClick(ElementId id) {
  if (id == results_) {
    ShowResults();
    return;
  }
  for (std::size_t q = 0; q < 3; ++q) {
    for (ElementId button : answers_[q]) {
      if (button == id) {
        Answer(q, id);
        return;
      }
    }
  }
}

void TicketForm::Answer(std::size_t question, ElementId button) {
  if (button == scoring_[question]) ledger_.AddPoint(content_.number);
  // Buttons are laid out in ascending order of their numbers.
  for (ElementId b : answers_[question]) Hide(b);
  Hide(labels_[question]);
  if (question < 2) {
    for (ElementId b : answers_[question + 1]) Show(b);
    Show(labels_[question + 1]);
  } else {
    Show(results_);
  }
  stage_ = static_cast<TicketStage>(question + 1);
}

void TicketForm::ShowResults() {
  host_.DestroyTicket();
  host_.ShowHub();
}

}  // namespace quiz
