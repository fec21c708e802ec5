#pragma once

#include <array>
#include <string_view>

#include "core/quiz.h"

namespace quiz {

// The words of one question: its text and the captions of its four answer
// buttons in button order. The scoring answer is answers[3] in question 1
// (Command5), answers[1] in question 2 (Command7) and answers[2] in
// question 3 (Command12).
struct QuestionTexts {
  std::string_view text;
  std::array<std::string_view, 4> answers;
};

struct TicketTexts {
  std::array<QuestionTexts, 3> questions;
};

// The words of the tickets, in ticket order; UTF-8.
extern const std::array<TicketTexts, kTicketCount> kTicketTexts;

}  // namespace quiz
