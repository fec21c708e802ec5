/*
 * Joins the ticket texts and the geometry tables into one record per ticket, built on first use
 * and then handed out by reference. The tables are tied by index: entry q of the labels, buttons
 * and scoring names belongs to question q.
 */
#include "core/ticket_bank.h"

#include "core/ticket_layout.h"
#include "core/ticket_texts.h"

namespace quiz {

namespace {

constexpr std::array<std::string_view, kTicketCount> kTitles = {
    "Билет 1", "Билет 2", "Билет 3",  "Билет 4",  "Билет 5",  "Билет 6", "Билет 7",
    "Билет 8", "Билет 9", "Билет 10", "Билет 11", "Билет 12", "Билет 13"};

constexpr std::array<std::string_view, 3> kQuestionLabels = {"Label2", "Label3", "Label4"};
constexpr std::array<std::array<std::string_view, 4>, 3> kAnswerButtons = {{
    {"Command2", "Command3", "Command4", "Command5"},
    {"Command6", "Command7", "Command8", "Command9"},
    {"Command10", "Command11", "Command12", "Command13"},
}};
// The same buttons are marked correct in every ticket: the fourth answer of the first question,
// the second of the next and the third of the last. The texts must keep their scoring answers in
// those positions.
constexpr std::array<std::string_view, 3> kScoringButtons = {"Command5", "Command7", "Command12"};

std::array<TicketContent, kTicketCount> BuildBank() {
  std::array<TicketContent, kTicketCount> bank{};
  for (std::size_t t = 0; t < kTicketCount; ++t) {
    const TicketGeometry& layout = kTicketGeometry[t];
    TicketContent& ticket = bank[t];
    ticket.number = static_cast<int>(t) + 1;
    ticket.title = kTitles[t];
    ticket.title_top = layout.title_top;
    ticket.answer_shift = layout.answer_shift;
    // Only the first ticket uses a different name, so take it from the record.
    ticket.results_button = t == 0 ? "Command1" : "Command14";
    for (std::size_t q = 0; q < 3; ++q) {
      QuestionContent& question = ticket.questions[q];
      const QuestionTexts& words = kTicketTexts[t].questions[q];
      question.label = kQuestionLabels[q];
      question.text = words.text;
      question.rect = layout.labels[q].rect;
      question.font_size = layout.labels[q].font_size;
      question.correct = kScoringButtons[q];
      for (std::size_t a = 0; a < 4; ++a) {
        question.answers[a] = {kAnswerButtons[q][a], words.answers[a], layout.cells[q][a]};
      }
    }
  }
  return bank;
}

}  // namespace

const TicketContent& Ticket(int k) {
  static const std::array<TicketContent, kTicketCount> bank = BuildBank();
  // k is not checked here; 0 would wrap to a huge index.
  return bank[static_cast<std::size_t>(k - 1)];
}

}  // namespace quiz
