#include "core/ticket_layout.h"

#include <string>

#include "core/palette.h"

namespace quiz {

namespace {

// The look every ticket window shares, in twips.
constexpr int kClientWidth = 15360;
constexpr int kClientHeight = 11520;
constexpr Colour kBackColor = palette::kPeach;
constexpr int kTitleLeft = 5880;
constexpr int kTitleWidth = 4215;
constexpr int kTitleHeight = 1095;
constexpr Font kTitleFont{"Arial Narrow", 56.25, true, false};
constexpr Colour kTitleColor = palette::kMaroon;
constexpr std::string_view kQuestionFace = "Arial Black";
constexpr Colour kAnswerColor = palette::kLightOrange;
constexpr Rect kResultsRect{7200, 9360, 1215, 615};
constexpr Colour kResultsColor = palette::kOrange;

// The answer grid: two columns and two rows of equal cells.
constexpr int kLeftColumn = 3480;
constexpr int kRightColumn = 8400;
constexpr int kTopRow = 7920;
constexpr int kBottomRow = 9960;
constexpr int kCellWidth = 3735;
constexpr int kCellHeight = 1455;

// The rectangle of an answer cell, the grid moved right by shift.
Rect CellRect(AnswerCell cell, int shift) {
  const bool right = cell == AnswerCell::kTopRight || cell == AnswerCell::kBottomRight;
  const bool bottom = cell == AnswerCell::kBottomLeft || cell == AnswerCell::kBottomRight;
  return {(right ? kRightColumn : kLeftColumn) + shift, bottom ? kBottomRow : kTopRow, kCellWidth,
          kCellHeight};
}

// The keyboard order follows the screen, never the scoring: within a
// question the answers in the reading order of their cells (top left, top
// right, bottom left, bottom right), then the results button. The same rule
// holds in every ticket, so the rank of the scoring answer changes with its
// cell exactly as it does on screen.
int TabIndex(std::size_t question, AnswerCell cell) {
  return static_cast<int>(question * kAnswersPerQuestion) + static_cast<int>(cell);
}
constexpr int kResultsTabIndex = static_cast<int>(kQuestionsPerTicket * kAnswersPerQuestion);

// "Вопрос 2 из 3. {}": a reader hears where the question stands before the
// question itself.
std::string_view QuestionPlace(std::size_t question) {
  static const std::array<std::string, kQuestionsPerTicket> kPlaces = [] {
    std::array<std::string, kQuestionsPerTicket> places;
    for (std::size_t q = 0; q < places.size(); ++q) {
      places[q].append("Вопрос ").append(std::to_string(q + 1)).append(" из ");
      places[q].append(std::to_string(kQuestionsPerTicket)).append(". {}");
    }
    return places;
  }();
  return kPlaces[question];
}

}  // namespace

WindowLayout TicketWindow(const TicketRow& ticket) {
  return {.name = ticket.window,
          .title = ticket.window_title,
          .accessible_name = ticket.title,
          .client_width = kClientWidth,
          .client_height = kClientHeight,
          .back_color = kBackColor};
}

// The title, the questions' labels and their answers, then the results
// button; only the first question shows at first.
std::vector<ElementLayout> TicketLayout(const TicketRow& ticket) {
  std::vector<ElementLayout> rows;
  rows.push_back({.name = kTitleLabel,
                  .kind = Kind::kLabel,
                  .rect = {kTitleLeft, ticket.title_top, kTitleWidth, kTitleHeight},
                  .caption = ticket.title,
                  .fore_color = kTitleColor,
                  .font = kTitleFont,
                  .back_style = BackStyle::kTransparent});
  for (std::size_t q = 0; q < kQuestionsPerTicket; ++q) {
    const QuestionRow& question = ticket.questions[q];
    rows.push_back({.name = kQuestionLabels[q],
                    .kind = Kind::kLabel,
                    .rect = question.label,
                    .caption = question.words.text,
                    .font = {kQuestionFace, question.points, false, true},
                    .back_style = BackStyle::kTransparent,
                    .spoken = QuestionPlace(q),
                    .visible = q == 0});
  }
  for (std::size_t q = 0; q < kQuestionsPerTicket; ++q) {
    const QuestionRow& question = ticket.questions[q];
    for (std::size_t a = 0; a < kAnswersPerQuestion; ++a) {
      rows.push_back({.name = kAnswerButtons[q][a],
                      .kind = Kind::kButton,
                      .rect = CellRect(question.cells[a], ticket.answer_shift),
                      .caption = question.words.answers[a],
                      .back_color = kAnswerColor,
                      .tab_index = TabIndex(q, question.cells[a]),
                      .grouped_by = kQuestionLabels[q],
                      .visible = q == 0});
    }
  }
  Rect results = kResultsRect;
  results.left += ticket.answer_shift;
  rows.push_back({.name = ticket.results_button,
                  .kind = Kind::kButton,
                  .rect = results,
                  .caption = kResultsCaption,
                  .back_color = kResultsColor,
                  .tab_index = kResultsTabIndex,
                  .visible = false});
  return rows;
}

}  // namespace quiz
