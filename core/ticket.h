#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/layout.h"
#include "core/quiz.h"
#include "core/ticket_texts.h"

namespace quiz {

// The four places of the 2 x 2 grid of answer buttons, in reading order.
enum class AnswerCell { kTopLeft, kTopRight, kBottomLeft, kBottomRight };

// One question of a ticket: its words, its label's rectangle and font size,
// the cell of each of its answers in button order, and which answer scores.
struct QuestionRow {
  const QuestionTexts& words;
  Rect label;
  double points;
  std::array<AnswerCell, kAnswersPerQuestion> cells;
  std::size_t scoring;  // index into words.answers and cells
};

// Everything that sets one ticket's window apart from the others'; the
// look they share is the ticket layout's. The keyboard order follows the
// cells.
struct TicketRow {
  int number;
  std::string_view window;        // the window's name
  std::string_view window_title;  // never shown: the windows have no title bar
  std::string_view title;         // on screen, and what a screen reader calls the window
  int title_top;                  // twips
  int answer_shift;               // twips the answer grid and the results button move right
  std::string_view results_button;
  std::array<QuestionRow, kQuestionsPerTicket> questions;
};

// The row of ticket k (1..kTicketCount).
const TicketRow& Ticket(int k);

}  // namespace quiz
