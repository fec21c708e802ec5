#pragma once

#include <array>
#include <string_view>

#include "core/quiz.h"

namespace quiz {

// The words of one question: its text and the captions of its answer
// buttons in button order. Which answer scores is the ticket's row's
// (core/tickets.cpp).
struct QuestionTexts {
  std::string_view text;
  std::array<std::string_view, kAnswersPerQuestion> answers;
};

struct TicketTexts {
  std::array<QuestionTexts, kQuestionsPerTicket> questions;
};

// The words of the tickets, in ticket order; UTF-8.
extern const std::array<TicketTexts, kTicketCount> kTicketTexts;

}  // namespace quiz
