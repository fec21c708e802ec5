#pragma once

#include <array>
#include <string_view>

#include "core/layout.h"
#include "core/palette.h"
#include "core/quiz.h"

namespace quiz {

// The four places of the 2 x 2 grid of answer buttons.
enum class AnswerCell { TopLeft, TopRight, BottomLeft, BottomRight };

struct AnswerContent {
  std::string_view button;
  std::string_view caption;
  AnswerCell cell;
};

struct QuestionContent {
  std::string_view label;
  std::string_view text;
  Rect rect;
  double fontSize;
  std::array<AnswerContent, 4> answers;
  std::string_view correct;
};

struct TicketContent {
  int number;
  std::string_view title;
  int titleTop;
  int answerShift;
  std::string_view resultsButton;
  std::array<QuestionContent, 3> questions;
};

// The built-in content of ticket k (1..kTicketCount).
const TicketContent& Ticket(int k);

// The rectangle of an answer cell, in twips.
Rect CellRect(AnswerCell cell, int answerShift);

// The look shared by every ticket window.
struct TicketLook {
  static constexpr int kClientWidth = 15360;
  static constexpr int kClientHeight = 11520;
  static constexpr Colour kBackColor = palette::kPeach;
  static constexpr int kTitleLeft = 5880;
  static constexpr int kTitleWidth = 4215;
  static constexpr int kTitleHeight = 1095;
  static constexpr Font kTitleFont{"Arial Narrow", 56.25, true, false};
  static constexpr Colour kTitleColor = palette::kMaroon;
  static constexpr std::string_view kQuestionFace = "Arial Black";
  static constexpr Colour kAnswerColor = palette::kLightOrange;
  static constexpr Rect kResultsRect{7200, 9360, 1215, 615};
  static constexpr Colour kResultsColor = palette::kOrange;
  static constexpr std::string_view kResultsCaption = "Результаты";
};

}  // namespace quiz
