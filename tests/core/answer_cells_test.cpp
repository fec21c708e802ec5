// Where the scoring answer stands: no cell on screen and no place in the
// keyboard order holds it often enough to be worth guessing.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/ticket.h"
#include "core/ticket_layout.h"

namespace quiz {
namespace {

// The cell of the scoring answer of each question, ticket by ticket.
// clang-format off
const std::array<std::array<const char*, kQuestionsPerTicket>, kTicketCount> kScoringCells = {{
    {"BL", "TR", "TL"},  //  1
    {"TL", "BR", "TR"},  //  2
    {"BL", "BR", "TL"},  //  3
    {"BL", "BL", "TR"},  //  4
    {"BR", "BL", "BL"},  //  5
    {"TL", "TL", "BR"},  //  6
    {"BR", "TL", "TR"},  //  7
    {"TR", "BL", "BR"},  //  8
    {"TR", "TR", "TL"},  //  9
    {"BR", "BR", "BL"},  // 10
    {"TL", "BR", "BL"},  // 11
    {"BL", "TR", "TL"},  // 12
    {"TR", "TL", "BR"},  // 13
}};
// clang-format on

const char* const kButtons[3][4] = {{"Command2", "Command3", "Command4", "Command5"},
                                    {"Command6", "Command7", "Command8", "Command9"},
                                    {"Command10", "Command11", "Command12", "Command13"}};
const char* const kScoring[3] = {"Command5", "Command7", "Command12"};

const ElementLayout& Row(const std::vector<ElementLayout>& rows, std::string_view name) {
  return *std::find_if(rows.begin(), rows.end(),
                       [&](const ElementLayout& row) { return row.name == name; });
}

// The cell of a button as the player sees it, from its rectangle: the grid
// may be shifted right, so the columns and rows are told apart by order.
std::string ScreenCell(const std::vector<ElementLayout>& rows, std::size_t q,
                       std::string_view button) {
  const Rect& at = Row(rows, button).rect;
  int lefter = 0;
  int higher = 0;
  for (const char* other : kButtons[q]) {
    const Rect& r = Row(rows, other).rect;
    lefter += r.left < at.left ? 1 : 0;
    higher += r.top < at.top ? 1 : 0;
  }
  return std::string(higher == 0 ? "T" : "B") + (lefter == 0 ? "L" : "R");
}

// The place of a button among its question's answers in the keyboard order:
// 0 where the focus lands, 1 after one Tab, 3 after one Shift+Tab.
int KeyboardPlace(const std::vector<ElementLayout>& rows, std::size_t q, std::string_view button) {
  int place = 0;
  for (const char* other : kButtons[q]) {
    place += Row(rows, other).tab_index < Row(rows, button).tab_index ? 1 : 0;
  }
  return place;
}

TEST(AnswerCells, TheScoringAnswerStandsInEveryCellThreeOrFourTimes) {
  std::array<std::map<std::string, int>, kQuestionsPerTicket> counts;
  for (int k = 1; k <= kTicketCount; ++k) {
    const std::vector<ElementLayout> rows = TicketLayout(Ticket(k));
    for (std::size_t q = 0; q < kQuestionsPerTicket; ++q) {
      const std::string cell = ScreenCell(rows, q, kScoring[q]);
      EXPECT_EQ(cell, kScoringCells[static_cast<std::size_t>(k - 1)][q])
          << "ticket " << k << ", question " << q + 1;
      ++counts[q][cell];
    }
  }
  for (std::size_t q = 0; q < kQuestionsPerTicket; ++q) {
    EXPECT_EQ(counts[q].size(), 4u) << "question " << q + 1;
    for (const auto& [cell, n] : counts[q]) {
      EXPECT_TRUE(n == 3 || n == 4) << "question " << q + 1 << ": " << cell << " " << n;
    }
  }
}

// A player who never reads: every question answered by place alone, the
// same place for question n in every ticket; a fixed key sequence per
// ticket (Tab, Shift+Tab or an arrow from where the focus lands, then
// Return) is one keyboard place per question, a fixed cell for the mouse
// one screen place. Chance is 9.75 of 39.
TEST(AnswerCells, NoStrategyByPlaceScoresMoreThanTwelve) {
  // Per question, how often each place holds the scoring answer.
  std::array<std::array<int, 4>, kQuestionsPerTicket> by_key{};
  std::array<std::map<std::string, int>, kQuestionsPerTicket> by_cell;
  for (int k = 1; k <= kTicketCount; ++k) {
    const std::vector<ElementLayout> rows = TicketLayout(Ticket(k));
    for (std::size_t q = 0; q < kQuestionsPerTicket; ++q) {
      ++by_key[q][static_cast<std::size_t>(KeyboardPlace(rows, q, kScoring[q]))];
      ++by_cell[q][ScreenCell(rows, q, kScoring[q])];
    }
  }
  int best_keys = 0;
  int best_cells = 0;
  const std::array<const char*, 4> cells = {"TL", "TR", "BL", "BR"};
  for (std::size_t a = 0; a < 4; ++a) {
    for (std::size_t b = 0; b < 4; ++b) {
      for (std::size_t c = 0; c < 4; ++c) {
        best_keys = std::max(best_keys, by_key[0][a] + by_key[1][b] + by_key[2][c]);
        best_cells = std::max(best_cells,
                              by_cell[0][cells[a]] + by_cell[1][cells[b]] + by_cell[2][cells[c]]);
      }
    }
  }
  EXPECT_LE(best_keys, 12);
  EXPECT_LE(best_cells, 12);
  // Return wherever the focus lands, in every question.
  EXPECT_EQ(by_key[0][0] + by_key[1][0] + by_key[2][0], 10);
  // Tab Tab Return; Tab Tab Tab Return; Return: 16 before the cells moved.
  EXPECT_EQ(by_key[0][2] + by_key[1][3] + by_key[2][0], 12);
}

}  // namespace
}  // namespace quiz
