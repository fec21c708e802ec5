/*
 * Turns a ticket just left into one notice, held back until the hub shows the same points.
 * TicketLeft records the ticket and its unanswered count; Due returns nothing until its conditions
 * are met, then composes the text and clears the record, so a further call returns nothing until
 * another ticket is left.
 */
#include "core/progress_notice.h"

#include <charconv>

#include "core/hub_layout.h"

namespace quiz {

namespace {

// "балл", "балла" or "баллов", as Russian counts them.
std::string_view Points(std::string_view number) {
  // from_chars leaves n at 0 when the text is empty or does not start with a number, which gives
  // "баллов".
  int n = 0;
  std::from_chars(number.data(), number.data() + number.size(), n);
  n = n < 0 ? -n : n;
  // Must come before the tests of the last digit: 12 takes "баллов", though 22 takes "балла".
  if (n % 100 >= 11 && n % 100 <= 14) return "баллов";
  if (n % 10 == 1) return "балл";
  if (n % 10 >= 2 && n % 10 <= 4) return "балла";
  return "баллов";
}

}  // namespace

void ProgressNotice::TicketLeft(const TicketForm& form) {
  // A notice not yet delivered is replaced by the new one.
  left_ = Left{form.Number(), static_cast<int>(kQuestionsPerTicket - form.Answered())};
}

std::optional<std::string> ProgressNotice::Due(const Form1& hub, const ScoreLedger& ledger) {
  if (!left_ || !hub.Visible(WindowModel::kWindow)) return std::nullopt;
  const int k = left_->ticket;
  const Element& box = hub.At(hub.Id(kHubResults[static_cast<std::size_t>(k - 1)].box));
  // The box is filled by a timer once a second and can lag behind the ledger; until they agree,
  // the record is kept for a later call.
  if (box.text != ledger.TicketText(k)) return std::nullopt;
  int tickets_left = 0;
  for (int ticket = 1; ticket <= kTicketCount; ++ticket) {
    // Choosing a ticket disables its button, so the enabled ones are the tickets left.
    if (hub.Enabled(hub.TicketButton(ticket))) ++tickets_left;
  }
  std::string text = Text(k, box.text, tickets_left, left_->unanswered);
  // Cleared only now, because composing the text still reads the record.
  left_.reset();
  return text;
}

std::string ProgressNotice::Text(int ticket, std::string_view points, int tickets_left,
                                 int unanswered) {
  std::string text;
  if (unanswered > 0) text = "Вопросов без ответа: " + std::to_string(unanswered) + ". ";
  text += "Билет " + std::to_string(ticket) + ": " + std::string(points) + " " +
          std::string(Points(points)) + ". ";
  text += tickets_left > 0 ? "Осталось билетов: " + std::to_string(tickets_left) + "."
                           : std::string("Все билеты пройдены.");
  return text;
}

}  // namespace quiz
