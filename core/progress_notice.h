#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/hub_form.h"
#include "core/score_ledger.h"
#include "core/ticket_form.h"

namespace quiz {

// What the hub tells a screen reader after a ticket: the ticket's points
// once its results box shows them, how many tickets are left, and, for a
// ticket left early, how many of its questions went unanswered. Nothing of
// it is shown: the results panel shows the same.
class ProgressNotice {
 public:
  // The ticket window is being left, in the stage it has reached.
  void TicketLeft(const TicketForm& form);
  // The notice, once: when a ticket has been left, the hub is visible and
  // the ticket's results box shows the ledger's points for it.
  std::optional<std::string> Due(const Form1& hub, const ScoreLedger& ledger);

  // "Билет 4: 2 балла. Осталось билетов: 9." after "Вопросов без ответа: n."
  // when n questions were left unanswered.
  static std::string Text(int ticket, std::string_view points, int tickets_left, int unanswered);

 private:
  struct Left {
    int ticket;
    int unanswered;
  };
  std::optional<Left> left_;
};

}  // namespace quiz
