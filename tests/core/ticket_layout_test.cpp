// Every ticket window as the layout makes it from the ticket's row, each
// element with every fact it carries, against a table of its own: the
// rectangles after the shift, the keyboard order, the fonts and colours,
// names, captions and readings.

#include "core/ticket_layout.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/palette.h"
#include "test_support.h"

namespace quiz {
namespace {

// What differs between the questions of one ticket. The label's rectangle is the final one, with
// no shift left to add, while the cells still get the ticket's shift in CellRect.
struct QuestionCase {
  Rect label;
  double points;
  const char* cells;  // of its four answers in button order: TL, TR, BL, BR
};

// One ticket as it should come out. The title serves twice, as the caption of Label1 and as the
// accessible name of the window, which is why window_title can be empty. The shift moves the
// answer buttons and the results button to the right; title_top and the label rectangles are used
// as they stand.
struct TicketCase {
  const char* window;
  const char* window_title;
  const char* title;
  int title_top;
  int shift;
  const char* results;
  std::array<QuestionCase, 3> questions;
};

// clang-format off
const TicketCase kTicketCases[] = {
    {"Form2", "", "Билет 1", 360, 0, "Command1",
     {{{{720, 2040, 13935, 5175}, 24, "BR TL TR BL"},
       {{720, 2040, 13935, 5175}, 24, "BL TR TL BR"},
       {{720, 2040, 13935, 5175}, 24, "BL TR TL BR"}}}},
    {"Form3", "", "Билет 2", 360, 0, "Command14",
     {{{{360, 1800, 13935, 5175}, 24, "BR BL TR TL"},
       {{480, 1800, 13935, 5175}, 24, "TL BR BL TR"},
       {{480, 1800, 13935, 5175}, 24, "BL TL TR BR"}}}},
    {"Form4", "", "Билет 3", 0, 0, "Command14",
     {{{{840, 1560, 13935, 6855}, 20.25, "TR BR TL BL"},
       {{720, 1560, 13935, 5175}, 24, "TR BR BL TL"},
       {{720, 1560, 13935, 5175}, 24, "BL TR TL BR"}}}},
    {"Form5", "Form5", "Билет 4", 360, 0, "Command14",
     {{{{720, 1920, 13935, 5175}, 24, "BR TR TL BL"},
       {{720, 1920, 13935, 5175}, 24, "TR BL TL BR"},
       {{720, 1920, 13935, 5175}, 24, "BL TL TR BR"}}}},
    {"Form6", "Form6", "Билет 5", 0, 0, "Command14",
     {{{{720, 1080, 13935, 6255}, 24, "TR TL BL BR"},
       {{720, 1080, 13935, 5175}, 24, "TR BL BR TL"},
       {{720, 1080, 13935, 5175}, 24, "TL TR BL BR"}}}},
    {"Form7", "Form7", "Билет 6", 360, 0, "Command14",
     {{{{480, 1800, 13935, 5775}, 24, "BR TR BL TL"},
       {{480, 1800, 13935, 5175}, 24, "BL TL TR BR"},
       {{480, 1800, 13935, 5175}, 24, "TR BL BR TL"}}}},
    {"Form8", "Form8", "Билет 7", 0, 0, "Command14",
     {{{{840, 1200, 13935, 5175}, 24, "TR TL BL BR"},
       {{840, 1200, 13935, 5175}, 24, "BL TL TR BR"},
       {{840, 1200, 13935, 7095}, 24, "BL TL TR BR"}}}},
    {"Form9", "Form9", "Билет 8", 0, 0, "Command14",
     {{{{480, 1080, 13935, 6615}, 21.75, "TL BR BL TR"},
       {{480, 1080, 13935, 5175}, 24, "BR BL TL TR"},
       {{480, 1080, 13935, 5175}, 24, "BL TR BR TL"}}}},
    {"Form10", "Form10", "Билет 9", 360, 0, "Command14",
     {{{{720, 1440, 14415, 6735}, 24, "BR TL BL TR"},
       {{720, 1440, 13935, 5175}, 24, "BL TR TL BR"},
       {{720, 1440, 13935, 5175}, 24, "BL TR TL BR"}}}},
    {"Form11", "Form11", "Билет 10", 120, 120, "Command14",
     {{{{600, 1200, 14295, 6495}, 21.75, "TR BL TL BR"},
       {{600, 1200, 13935, 5175}, 24, "BL BR TL TR"},
       {{600, 1200, 13935, 5175}, 24, "TL TR BL BR"}}}},
    {"Form12", "Form12", "Билет 11", 360, 0, "Command14",
     {{{{720, 1560, 13935, 5175}, 24, "BR TR BL TL"},
       {{840, 1560, 13935, 6255}, 23.25, "BL BR TL TR"},
       {{840, 1560, 13935, 5175}, 24, "BR TL BL TR"}}}},
    {"Form13", "Form13", "Билет 12", 360, 0, "Command14",
     {{{{720, 1920, 13935, 5535}, 24, "BR TL TR BL"},
       {{720, 1800, 13935, 5175}, 24, "TL TR BL BR"},
       {{840, 1800, 13935, 5175}, 24, "BL TR TL BR"}}}},
    {"Form14", "Form14", "Билет 13", 360, 0, "Command14",
     {{{{600, 1560, 13935, 5175}, 24, "BR TL BL TR"},
       {{720, 1560, 13935, 6015}, 24, "BL TL TR BR"},
       {{720, 1560, 13935, 5895}, 24, "BL TR BR TL"}}}},
};
// clang-format on

// The answer buttons of each question, and the button that scores.
const char* const kButtons[3][4] = {{"Command2", "Command3", "Command4", "Command5"},
                                    {"Command6", "Command7", "Command8", "Command9"},
                                    {"Command10", "Command11", "Command12", "Command13"}};
// The same three buttons score in every ticket, so the place of the scoring answer varies through
// the cells alone. In ticket 1 the cells "BR TL TR BL" put Command5, the fourth button, at the
// bottom left.
const char* const kScoring[3] = {"Command5", "Command7", "Command12"};
const char* const kLabels[3] = {"Label2", "Label3", "Label4"};
// The braces are compared literally, as part of the layout's spoken text; nothing in this test
// fills them in.
const char* const kPlaces[3] = {"Вопрос 1 из 3. {}", "Вопрос 2 из 3. {}", "Вопрос 3 из 3. {}"};

// A cell's place in reading order, and its rectangle on the grid of 3735 x
// 1455 cells at columns 3480 and 8400 and rows 7920 and 9960.
int ReadingRank(const std::string& cell) {
  // Whatever is not one of the first three cells ranks last, as BR does.
  return cell == "TL" ? 0 : cell == "TR" ? 1 : cell == "BL" ? 2 : 3;
}

// The first letter picks the row and the second the column, and the shift applies to the column
// alone: "BR" with a shift of 120 gives left 8520 and top 9960.
Rect CellRect(const std::string& cell, int shift) {
  return {(cell[1] == 'L' ? 3480 : 8400) + shift, cell[0] == 'T' ? 7920 : 9960, 3735, 1455};
}

// Builds the 17 rows in the order in which the test compares them: the title, three question
// labels, twelve answer buttons and the results button. A field not named here keeps its default
// from ElementLayout, so a fact that the layout sets beyond these shows up as a difference too.
std::vector<ElementLayout> ExpectedRows(const TicketCase& t, const TicketTexts& words) {
  std::vector<ElementLayout> rows;
  rows.push_back({.name = "Label1",
                  .kind = Kind::kLabel,
                  .rect = {5880, t.title_top, 4215, 1095},
                  .caption = t.title,
                  .fore_color = palette::kMaroon,
                  .font = {"Arial Narrow", 56.25, true, false},
                  .back_style = BackStyle::kTransparent});
  for (std::size_t q = 0; q < 3; ++q) {
    // At the start only the first question is visible, its label here and its four buttons below
    // by the same condition.
    rows.push_back({.name = kLabels[q],
                    .kind = Kind::kLabel,
                    .rect = t.questions[q].label,
                    .caption = words.questions[q].text,
                    .font = {"Arial Black", t.questions[q].points, false, true},
                    .back_style = BackStyle::kTransparent,
                    .spoken = kPlaces[q],
                    .visible = q == 0});
  }
  for (std::size_t q = 0; q < 3; ++q) {
    // The cells are read in button order, one for each answer, so the string must hold exactly
    // four, separated by spaces.
    std::istringstream cells(t.questions[q].cells);
    for (std::size_t a = 0; a < 4; ++a) {
      std::string cell;
      cells >> cell;
      // Rows follow the button order, but the keyboard follows the screen. With "BR TL TR BL" in
      // the first question, Command2 gets tab index 3 and Command3 gets 0; in the second question
      // a button at BL gets 4 + 2 = 6.
      rows.push_back({.name = kButtons[q][a],
                      .kind = Kind::kButton,
                      .rect = CellRect(cell, t.shift),
                      .caption = words.questions[q].answers[a],
                      .back_color = palette::kLightOrange,
                      .tab_index = static_cast<int>(4 * q) + ReadingRank(cell),
                      .grouped_by = kLabels[q],
                      .visible = q == 0});
    }
  }
  // Comes after the answers, whose tab indexes run from 0 to 11. With the shift of 120 in ticket
  // 10 its left edge is 7320.
  rows.push_back({.name = t.results,
                  .kind = Kind::kButton,
                  .rect = {7200 + t.shift, 9360, 1215, 615},
                  .caption = "Результаты",
                  .back_color = palette::kOrange,
                  .tab_index = 12,
                  .visible = false});
  return rows;
}

// The parameter is the ticket number, counted from 1; the tables are indexed by that number less
// one.
class TicketLayoutTest : public ::testing::TestWithParam<int> {};

TEST_P(TicketLayoutTest, EveryRowIsTheTicketsAsWrittenOut) {
  const int k = GetParam();
  const TicketCase& t = kTicketCases[k - 1];
  const TicketRow& ticket = Ticket(k);
  // Shows that Ticket(k) gave the row meant, before its contents are compared.
  EXPECT_EQ(ticket.number, k);
  // The parentheses around the WindowLayout keep the preprocessor from taking the commas inside
  // the braces as separators of macro arguments.
  EXPECT_EQ(TicketWindow(ticket), (WindowLayout{.name = t.window,
                                                .title = t.window_title,
                                                .accessible_name = t.title,
                                                .client_width = 15360,
                                                .client_height = 11520,
                                                .back_color = palette::kPeach}));
  const std::vector<ElementLayout> rows = TicketLayout(ticket);
  // The words come from kTicketTexts itself, so this checks which text lands on which element, not
  // how it is worded.
  const std::vector<ElementLayout> expected =
      ExpectedRows(t, kTicketTexts[static_cast<std::size_t>(k - 1)]);
  // Stops the test on a mismatch, since the loop below indexes both vectors by the size of the
  // first.
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << "row " << i;
  for (std::size_t q = 0; q < 3; ++q) {
    // The row holds the scoring answer as an index, which is turned into a button name here and
    // compared by characters, not by pointer.
    EXPECT_STREQ(kButtons[q][ticket.questions[q].scoring], kScoring[q]) << "question " << q + 1;
  }
}

// Range leaves out its end, so this runs tickets 1 to 13.
INSTANTIATE_TEST_SUITE_P(Tickets, TicketLayoutTest, ::testing::Range(1, 14),
                         [](const auto& instance) {
                           return "Ticket" + std::to_string(instance.param);
                         });

}  // namespace
}  // namespace quiz
