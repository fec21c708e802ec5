#include "core/ticket_bank.h"

#include "core/ticket_texts.h"

namespace quiz {

namespace {

using enum AnswerCell;
constexpr AnswerCell TL = TopLeft, TR = TopRight, BL = BottomLeft, BR = BottomRight;

struct LabelRow {
  Rect rect;
  double fontSize;
};

// The per-ticket layout: title top, answer shift, the three question labels
// and the cells of each question's four buttons in button order.
struct LayoutRow {
  int titleTop;
  int answerShift;
  std::array<LabelRow, 3> labels;
  std::array<std::array<AnswerCell, 4>, 3> cells;
};

constexpr Rect R(int left, int top, int width, int height) { return {left, top, width, height}; }

constexpr std::array<LayoutRow, kTicketCount> kLayout = {{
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

constexpr std::array<std::string_view, kTicketCount> kTitles = {
    "Билет 1", "Билет 2", "Билет 3",  "Билет 4",  "Билет 5",  "Билет 6", "Билет 7",
    "Билет 8", "Билет 9", "Билет 10", "Билет 11", "Билет 12", "Билет 13"};

constexpr std::array<std::string_view, 3> kQuestionLabels = {"Label2", "Label3", "Label4"};
constexpr std::array<std::array<std::string_view, 4>, 3> kAnswerButtons = {{
    {"Command2", "Command3", "Command4", "Command5"},
    {"Command6", "Command7", "Command8", "Command9"},
    {"Command10", "Command11", "Command12", "Command13"},
}};
constexpr std::array<std::string_view, 3> kScoringButtons = {"Command5", "Command7", "Command12"};

std::array<TicketContent, kTicketCount> BuildBank() {
  std::array<TicketContent, kTicketCount> bank{};
  for (std::size_t t = 0; t < kTicketCount; ++t) {
    const LayoutRow& layout = kLayout[t];
    TicketContent& ticket = bank[t];
    ticket.number = static_cast<int>(t) + 1;
    ticket.title = kTitles[t];
    ticket.titleTop = layout.titleTop;
    ticket.answerShift = layout.answerShift;
    ticket.resultsButton = t == 0 ? "Command1" : "Command14";
    for (std::size_t q = 0; q < 3; ++q) {
      QuestionContent& question = ticket.questions[q];
      const QuestionTexts& words = kTicketTexts[t].questions[q];
      question.label = kQuestionLabels[q];
      question.text = words.text;
      question.rect = layout.labels[q].rect;
      question.fontSize = layout.labels[q].fontSize;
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
  return bank[static_cast<std::size_t>(k - 1)];
}

Rect CellRect(AnswerCell cell, int answerShift) {
  const bool right = cell == TopRight || cell == BottomRight;
  const bool bottom = cell == BottomLeft || cell == BottomRight;
  return {(right ? 8400 : 3480) + answerShift, bottom ? 9960 : 7920, 3735, 1455};
}

}  // namespace quiz
