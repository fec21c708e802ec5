/*
 * Leads through a ticket one question at a time: each answer may score, hides its question and
 * reveals the next or the results button. Leaving hands control back to the host.
 */
#include "core/ticket_form.h"

#include "core/ticket_layout.h"

namespace quiz {

TicketForm::TicketForm(int k, ScoreLedger& ledger, TicketHost& host)
    : WindowModel(TicketWindow(Ticket(k)), TicketLayout(Ticket(k))),
      row_(Ticket(k)),
      ledger_(ledger),
      host_(host),
      results_(Id(row_.results_button)) {
  for (std::size_t q = 0; q < kQuestionsPerTicket; ++q) {
    labels_[q] = Id(kQuestionLabels[q]);
    for (std::size_t a = 0; a < kAnswersPerQuestion; ++a) answers_[q][a] = Id(kAnswerButtons[q][a]);
    // The index counts in button order: a scoring value of 2 selects the third button.
    scoring_[q] = answers_[q][row_.questions[q].scoring];
  }
}

void TicketForm::OnClick(ElementId id) {
  if (id == results_) {
    ShowResults();
    return;
  }
  for (std::size_t q = 0; q < kQuestionsPerTicket; ++q) {
    for (ElementId button : answers_[q]) {
      if (button == id) {
        Answer(q, id);
        return;
      }
    }
  }
}

void TicketForm::Answer(std::size_t question, ElementId button) {
  if (button == scoring_[question]) ledger_.AddPoint(row_.number);
  // Buttons are hidden and shown in ascending order of their numbers.
  for (ElementId b : answers_[question]) Hide(b);
  Hide(labels_[question]);
  // With three questions, indexes 0 and 1 reveal a successor and index 2 reveals the results
  // button.
  if (question + 1 < kQuestionsPerTicket) {
    for (ElementId b : answers_[question + 1]) Show(b);
    Show(labels_[question + 1]);
  } else {
    Show(results_);
  }
  answered_ = question + 1;
}

void TicketForm::ShowResults() {
  // host_ is read from this object again afterwards, so the host must keep the window alive until
  // the handler returns.
  host_.DestroyTicket();
  host_.ShowHub();
}

}  // namespace quiz
