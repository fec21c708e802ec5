/*
 * Holds the constant table of tickets and hands out its rows, from which the ticket layout builds
 * a window's elements. A row refers to its words in the text table and stores positions, cells and
 * the scoring index itself. The scoring indices are 3, 1 and 2 in every ticket, so the scoring
 * buttons are Command5, Command7 and Command12 throughout, and what varies is the cell each sits
 * in. Captions, cells and scoring index share one button order, so reordering the captions of a
 * question means changing the other two with them.
 */
#include "core/ticket.h"

namespace quiz {

namespace {

using enum AnswerCell;
// Short names for the cells lists below, where the position in a list is the button and the value
// is its place on screen. Ticket 1's first question has {BR, TL, TR, BL} and scoring index 3, so
// its scoring button is the fourth, Command5, at the bottom left, with tab index 2. Each list must
// name all four cells once: a repeated cell would stack two buttons on one rectangle and give them
// the same tab index.
constexpr AnswerCell TL = kTopLeft, TR = kTopRight, BL = kBottomLeft, BR = kBottomRight;

// In twips. The layout uses a label's rectangle as written and adds answer_shift only to the
// answer cells and the results button: in ticket 10 the shift of 120 moves the left answer column
// from 3480 to 3600, while the first question's label stays at 600.
constexpr Rect R(int left, int top, int width, int height) { return {left, top, width, height}; }

// The words of question q (1..3) of ticket k, from the words table.
constexpr const QuestionTexts& Words(int k, int q) {
  // Both numbers count from 1 and the arrays from 0, so Words(2, 3) is ticket slot 1, question
  // slot 2. Only a reference is formed and no text is read, which lets the constinit table be
  // built at compile time, independent of the order in which static objects are initialised.
  // Inside that table an argument out of range, such as Words(14, 1), fails to compile.
  return kTicketTexts[static_cast<std::size_t>(k - 1)].questions[static_cast<std::size_t>(q - 1)];
}

// One row per ticket. A question is its words, its label's rectangle and
// font size in points, the cells of its answers in button order (Command2
// to Command5 for the first question, and so on), and the index of the
// scoring answer among them.
// clang-format off
constinit const std::array<TicketRow, kTicketCount> kTickets = {{
    {.number = 1, .window = "Form2", .window_title = "", .title = "Билет 1",
     .title_top = 360, .answer_shift = 0, .results_button = "Command1",
     .questions = {{
         {Words(1, 1), R(720, 2040, 13935, 5175), 24, {BR, TL, TR, BL}, 3},
         {Words(1, 2), R(720, 2040, 13935, 5175), 24, {BL, TR, TL, BR}, 1},
         {Words(1, 3), R(720, 2040, 13935, 5175), 24, {BL, TR, TL, BR}, 2},
     }}},
    {.number = 2, .window = "Form3", .window_title = "", .title = "Билет 2",
     .title_top = 360, .answer_shift = 0, .results_button = "Command14",
     .questions = {{
         {Words(2, 1), R(360, 1800, 13935, 5175), 24, {BR, BL, TR, TL}, 3},
         {Words(2, 2), R(480, 1800, 13935, 5175), 24, {TL, BR, BL, TR}, 1},
         {Words(2, 3), R(480, 1800, 13935, 5175), 24, {BL, TL, TR, BR}, 2},
     }}},
    {.number = 3, .window = "Form4", .window_title = "", .title = "Билет 3",
     .title_top = 0, .answer_shift = 0, .results_button = "Command14",
     .questions = {{
         {Words(3, 1), R(840, 1560, 13935, 6855), 20.25, {TR, BR, TL, BL}, 3},
         {Words(3, 2), R(720, 1560, 13935, 5175), 24, {TR, BR, BL, TL}, 1},
         {Words(3, 3), R(720, 1560, 13935, 5175), 24, {BL, TR, TL, BR}, 2},
     }}},
    {.number = 4, .window = "Form5", .window_title = "Form5", .title = "Билет 4",
     .title_top = 360, .answer_shift = 0, .results_button = "Command14",
     .questions = {{
         {Words(4, 1), R(720, 1920, 13935, 5175), 24, {BR, TR, TL, BL}, 3},
         {Words(4, 2), R(720, 1920, 13935, 5175), 24, {TR, BL, TL, BR}, 1},
         {Words(4, 3), R(720, 1920, 13935, 5175), 24, {BL, TL, TR, BR}, 2},
     }}},
    {.number = 5, .window = "Form6", .window_title = "Form6", .title = "Билет 5",
     .title_top = 0, .answer_shift = 0, .results_button = "Command14",
     .questions = {{
         {Words(5, 1), R(720, 1080, 13935, 6255), 24, {TR, TL, BL, BR}, 3},
         {Words(5, 2), R(720, 1080, 13935, 5175), 24, {TR, BL, BR, TL}, 1},
         {Words(5, 3), R(720, 1080, 13935, 5175), 24, {TL, TR, BL, BR}, 2},
     }}},
    {.number = 6, .window = "Form7", .window_title = "Form7", .title = "Билет 6",
     .title_top = 360, .answer_shift = 0, .results_button = "Command14",
     .questions = {{
         {Words(6, 1), R(480, 1800, 13935, 5775), 24, {BR, TR, BL, TL}, 3},
         {Words(6, 2), R(480, 1800, 13935, 5175), 24, {BL, TL, TR, BR}, 1},
         {Words(6, 3), R(480, 1800, 13935, 5175), 24, {TR, BL, BR, TL}, 2},
     }}},
    {.number = 7, .window = "Form8", .window_title = "Form8", .title = "Билет 7",
     .title_top = 0, .answer_shift = 0, .results_button = "Command14",
     .questions = {{
         {Words(7, 1), R(840, 1200, 13935, 5175), 24, {TR, TL, BL, BR}, 3},
         {Words(7, 2), R(840, 1200, 13935, 5175), 24, {BL, TL, TR, BR}, 1},
         {Words(7, 3), R(840, 1200, 13935, 7095), 24, {BL, TL, TR, BR}, 2},
     }}},
    {.number = 8, .window = "Form9", .window_title = "Form9", .title = "Билет 8",
     .title_top = 0, .answer_shift = 0, .results_button = "Command14",
     .questions = {{
         {Words(8, 1), R(480, 1080, 13935, 6615), 21.75, {TL, BR, BL, TR}, 3},
         {Words(8, 2), R(480, 1080, 13935, 5175), 24, {BR, BL, TL, TR}, 1},
         {Words(8, 3), R(480, 1080, 13935, 5175), 24, {BL, TR, BR, TL}, 2},
     }}},
    {.number = 9, .window = "Form10", .window_title = "Form10", .title = "Билет 9",
     .title_top = 360, .answer_shift = 0, .results_button = "Command14",
     .questions = {{
         {Words(9, 1), R(720, 1440, 14415, 6735), 24, {BR, TL, BL, TR}, 3},
         {Words(9, 2), R(720, 1440, 13935, 5175), 24, {BL, TR, TL, BR}, 1},
         {Words(9, 3), R(720, 1440, 13935, 5175), 24, {BL, TR, TL, BR}, 2},
     }}},
    {.number = 10, .window = "Form11", .window_title = "Form11", .title = "Билет 10",
     .title_top = 120, .answer_shift = 120, .results_button = "Command14",
     .questions = {{
         {Words(10, 1), R(600, 1200, 14295, 6495), 21.75, {TR, BL, TL, BR}, 3},
         {Words(10, 2), R(600, 1200, 13935, 5175), 24, {BL, BR, TL, TR}, 1},
         {Words(10, 3), R(600, 1200, 13935, 5175), 24, {TL, TR, BL, BR}, 2},
     }}},
    {.number = 11, .window = "Form12", .window_title = "Form12", .title = "Билет 11",
     .title_top = 360, .answer_shift = 0, .results_button = "Command14",
     .questions = {{
         {Words(11, 1), R(720, 1560, 13935, 5175), 24, {BR, TR, BL, TL}, 3},
         {Words(11, 2), R(840, 1560, 13935, 6255), 23.25, {BL, BR, TL, TR}, 1},
         {Words(11, 3), R(840, 1560, 13935, 5175), 24, {BR, TL, BL, TR}, 2},
     }}},
    {.number = 12, .window = "Form13", .window_title = "Form13", .title = "Билет 12",
     .title_top = 360, .answer_shift = 0, .results_button = "Command14",
     .questions = {{
         {Words(12, 1), R(720, 1920, 13935, 5535), 24, {BR, TL, TR, BL}, 3},
         {Words(12, 2), R(720, 1800, 13935, 5175), 24, {TL, TR, BL, BR}, 1},
         {Words(12, 3), R(840, 1800, 13935, 5175), 24, {BL, TR, TL, BR}, 2},
     }}},
    {.number = 13, .window = "Form14", .window_title = "Form14", .title = "Билет 13",
     .title_top = 360, .answer_shift = 0, .results_button = "Command14",
     .questions = {{
         {Words(13, 1), R(600, 1560, 13935, 5175), 24, {BR, TL, BL, TR}, 3},
         {Words(13, 2), R(720, 1560, 13935, 6015), 24, {BL, TL, TR, BR}, 1},
         {Words(13, 3), R(720, 1560, 13935, 5895), 24, {BL, TR, BR, TL}, 2},
     }}},
}};
// clang-format on

}  // namespace

// The subscript is not checked, so the caller must keep k within 1..kTicketCount: 13 reads the
// last slot, 12, while 0 would wrap to a huge index. The row has static storage, so a ticket
// window can keep the reference for its whole life.
const TicketRow& Ticket(int k) { return kTickets[static_cast<std::size_t>(k - 1)]; }

}  // namespace quiz
