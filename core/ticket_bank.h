/*
 * Describes one ticket as nested records, three questions of four answers each, whose string views
 * refer to text that must outlive them.
 */
#pragma once

#include <array>
#include <string_view>

#include "core/layout.h"
#include "core/quiz.h"
#include "core/ticket_layout.h"

namespace quiz {

struct AnswerContent {
  std::string_view button;
  std::string_view caption;
  AnswerCell cell;
};

struct QuestionContent {
  std::string_view label;
  std::string_view text;
  Rect rect;
  double font_size;
  std::array<AnswerContent, 4> answers;
  // Matches the button field of the answer that scores.
  std::string_view correct;
};

struct TicketContent {
  int number;
  std::string_view title;
  int title_top;
  int answer_shift;
  std::string_view results_button;
  std::array<QuestionContent, 3> questions;
};

// The built-in content of ticket k (1..kTicketCount).
const TicketContent& Ticket(int k);

}  // namespace quiz
