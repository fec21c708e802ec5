#pragma once

// The ticket windows' layout: the look they share, the answer grid, each
// ticket's geometry, the window names and titles and the keyboard order.

#include <array>
#include <string_view>
#include <vector>

#include "core/layout.h"
#include "core/palette.h"
#include "core/quiz.h"

namespace quiz {

struct TicketContent;

// The four places of the 2 x 2 grid of answer buttons.
enum class AnswerCell { kTopLeft, kTopRight, kBottomLeft, kBottomRight };

// The answer grid: two columns and two rows of equal cells, in twips.
inline constexpr int kCellLeftColumn = 3480;
inline constexpr int kCellRightColumn = 8400;
inline constexpr int kCellTopRow = 7920;
inline constexpr int kCellBottomRow = 9960;
inline constexpr int kCellWidth = 3735;
inline constexpr int kCellHeight = 1455;

// The rectangle of an answer cell; answer_shift moves the grid to the right.
constexpr Rect CellRect(AnswerCell cell, int answer_shift) {
  const bool right = cell == AnswerCell::kTopRight || cell == AnswerCell::kBottomRight;
  const bool bottom = cell == AnswerCell::kBottomLeft || cell == AnswerCell::kBottomRight;
  return {(right ? kCellRightColumn : kCellLeftColumn) + answer_shift,
          bottom ? kCellBottomRow : kCellTopRow, kCellWidth, kCellHeight};
}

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

// The rectangle and font size of one question label.
struct QuestionGeometry {
  Rect rect;
  double font_size;
};

// The geometry of one ticket: title top, answer shift, the three question
// labels and the cells of each question's four buttons in button order.
struct TicketGeometry {
  int title_top;
  int answer_shift;
  std::array<QuestionGeometry, 3> labels;
  std::array<std::array<AnswerCell, 4>, 3> cells;
};

// By ticket: ticket k in slot k - 1.
extern const std::array<TicketGeometry, kTicketCount> kTicketGeometry;

// The window values and the 17 elements of the window of a ticket.
WindowLayout TicketWindow(const TicketContent& ticket);
std::vector<ElementLayout> TicketLayout(const TicketContent& ticket);

}  // namespace quiz
