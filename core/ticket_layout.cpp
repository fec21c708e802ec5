#include "core/ticket_layout.h"

#include "core/ticket_bank.h"

namespace quiz {

namespace {

using enum AnswerCell;
constexpr AnswerCell TL = kTopLeft, TR = kTopRight, BL = kBottomLeft, BR = kBottomRight;

constexpr Rect R(int left, int top, int width, int height) { return {left, top, width, height}; }

constexpr std::array<std::string_view, kTicketCount> kWindowNames = {
    "Form2", "Form3",  "Form4",  "Form5",  "Form6",  "Form7", "Form8",
    "Form9", "Form10", "Form11", "Form12", "Form13", "Form14"};

// The keyboard order follows the screen, never the scoring: within a
// question the answers in the reading order of their cells (top left, top
// right, bottom left, bottom right), then the results button. The same rule
// holds in every ticket, so the rank of the scoring answer changes with its
// cell exactly as it does on screen.
constexpr int kResultsTabIndex = 3 * 4;

int TabIndex(std::size_t question, AnswerCell cell) {
  return static_cast<int>(question) * 4 + static_cast<int>(cell);
}

}  // namespace

constinit const std::array<TicketGeometry, kTicketCount> kTicketGeometry = {{
    {360,
     0,
     {{{R(720, 2040, 13935, 5175), 24},
       {R(720, 2040, 13935, 5175), 24},
       {R(720, 2040, 13935, 5175), 24}}},
     {{{BR, TL, TR, BL}, {BL, TR, TL, BR}, {BL, TR, TL, BR}}}},
    {360,
     0,
     {{{R(360, 1800, 13935, 5175), 24},
       {R(480, 1800, 13935, 5175), 24},
       {R(480, 1800, 13935, 5175), 24}}},
     {{{BR, TL, TR, BL}, {TL, BR, BL, TR}, {BL, TL, TR, BR}}}},
    {0,
     0,
     {{{R(840, 1560, 13935, 6855), 20.25},
       {R(720, 1560, 13935, 5175), 24},
       {R(720, 1560, 13935, 5175), 24}}},
     {{{TR, BR, TL, BL}, {TR, BR, BL, TL}, {BL, TR, TL, BR}}}},
    {360,
     0,
     {{{R(720, 1920, 13935, 5175), 24},
       {R(720, 1920, 13935, 5175), 24},
       {R(720, 1920, 13935, 5175), 24}}},
     {{{BR, TR, TL, BL}, {TR, BL, TL, BR}, {BL, TL, TR, BR}}}},
    {0,
     0,
     {{{R(720, 1080, 13935, 6255), 24},
       {R(720, 1080, 13935, 5175), 24},
       {R(720, 1080, 13935, 5175), 24}}},
     {{{TR, TL, BL, BR}, {TR, BL, BR, TL}, {TL, TR, BL, BR}}}},
    {360,
     0,
     {{{R(480, 1800, 13935, 5775), 24},
       {R(480, 1800, 13935, 5175), 24},
       {R(480, 1800, 13935, 5175), 24}}},
     {{{BR, TR, BL, TL}, {BL, TL, TR, BR}, {TR, BL, BR, TL}}}},
    {0,
     0,
     {{{R(840, 1200, 13935, 5175), 24},
       {R(840, 1200, 13935, 5175), 24},
       {R(840, 1200, 13935, 7095), 24}}},
     {{{TR, TL, BL, BR}, {BL, TL, TR, BR}, {BL, TR, TL, BR}}}},
    {0,
     0,
     {{{R(480, 1080, 13935, 6615), 21.75},
       {R(480, 1080, 13935, 5175), 24},
       {R(480, 1080, 13935, 5175), 24}}},
     {{{TL, BR, BL, TR}, {BL, BR, TL, TR}, {BL, TR, BR, TL}}}},
    {360,
     0,
     {{{R(720, 1440, 14415, 6735), 24},
       {R(720, 1440, 13935, 5175), 24},
       {R(720, 1440, 13935, 5175), 24}}},
     {{{BR, TL, BL, TR}, {BL, TR, TL, BR}, {BL, TR, TL, BR}}}},
    {120,
     120,
     {{{R(600, 1200, 14295, 6495), 21.75},
       {R(600, 1200, 13935, 5175), 24},
       {R(600, 1200, 13935, 5175), 24}}},
     {{{TR, BL, TL, BR}, {BL, BR, TL, TR}, {TL, TR, BL, BR}}}},
    {360,
     0,
     {{{R(720, 1560, 13935, 5175), 24},
       {R(840, 1560, 13935, 6255), 23.25},
       {R(840, 1560, 13935, 5175), 24}}},
     {{{BR, TR, BL, TL}, {BL, BR, TL, TR}, {BR, TL, BL, TR}}}},
    {360,
     0,
     {{{R(720, 1920, 13935, 5535), 24},
       {R(720, 1800, 13935, 5175), 24},
       {R(840, 1800, 13935, 5175), 24}}},
     {{{BR, TL, TR, BL}, {TL, TR, BL, BR}, {BL, TR, TL, BR}}}},
    {360,
     0,
     {{{R(600, 1560, 13935, 5175), 24},
       {R(720, 1560, 13935, 6015), 24},
       {R(720, 1560, 13935, 5895), 24}}},
     {{{BR, TL, BL, TR}, {BL, TL, TR, BR}, {BL, TR, TL, BR}}}},
}};

WindowLayout TicketWindow(const TicketContent& ticket) {
  const std::string_view name = kWindowNames[static_cast<std::size_t>(ticket.number - 1)];
  return {.name = name,
          // The first three windows have an empty title, the others their own
          // name. With no title bar it is never shown; the desktop may read it.
          .title = ticket.number <= 3 ? std::string_view() : name,
          .accessible_name = ticket.title,
          .client_width = TicketLook::kClientWidth,
          .client_height = TicketLook::kClientHeight,
          .back_color = TicketLook::kBackColor};
}

std::vector<ElementLayout> TicketLayout(const TicketContent& ticket) {
  std::vector<ElementLayout> rows;
  rows.push_back({.name = "Label1",
                  .kind = Kind::kLabel,
                  .rect = {TicketLook::kTitleLeft, ticket.title_top, TicketLook::kTitleWidth,
                           TicketLook::kTitleHeight},
                  .caption = ticket.title,
                  .fore_color = TicketLook::kTitleColor,
                  .font = TicketLook::kTitleFont,
                  .back_style = BackStyle::kTransparent});
  // A reader hears where the question stands before the question itself.
  static constexpr std::array<std::string_view, 3> kQuestionPlace = {
      "Вопрос 1 из 3. {}", "Вопрос 2 из 3. {}", "Вопрос 3 из 3. {}"};
  for (std::size_t q = 0; q < 3; ++q) {
    const QuestionContent& question = ticket.questions[q];
    rows.push_back({.name = question.label,
                    .kind = Kind::kLabel,
                    .rect = question.rect,
                    .caption = question.text,
                    .font = {TicketLook::kQuestionFace, question.font_size, false, true},
                    .back_style = BackStyle::kTransparent,
                    .spoken = kQuestionPlace[q],
                    .visible = q == 0});
  }
  for (std::size_t q = 0; q < 3; ++q) {
    for (const AnswerContent& answer : ticket.questions[q].answers) {
      rows.push_back({.name = answer.button,
                      .kind = Kind::kButton,
                      .rect = CellRect(answer.cell, ticket.answer_shift),
                      .caption = answer.caption,
                      .back_color = TicketLook::kAnswerColor,
                      .tab_index = TabIndex(q, answer.cell),
                      .grouped_by = ticket.questions[q].label,
                      .visible = q == 0});
    }
  }
  Rect results = TicketLook::kResultsRect;
  results.left += ticket.answer_shift;
  rows.push_back({.name = ticket.results_button,
                  .kind = Kind::kButton,
                  .rect = results,
                  .caption = TicketLook::kResultsCaption,
                  .back_color = TicketLook::kResultsColor,
                  .tab_index = kResultsTabIndex,
                  .visible = false});
  return rows;
}

}  // namespace quiz
