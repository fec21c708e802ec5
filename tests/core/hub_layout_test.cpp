/*
 * Checks the hub's element table as a new session presents it: the positions, captions, tab order
 * and enabled states of ticket buttons, results rows and fixed texts, and the intervals of its
 * timers. The fixture never starts its session, so the expectations describe the hub before any
 * time has passed or any click has come. Most tests look elements up by name through the session's
 * hub, while the timer test reads the layout rows directly because it also depends on their order.
 */
#include "core/hub_layout.h"

#include <gtest/gtest.h>

#include "core/hub_form.h"
#include "core/palette.h"
#include "core/quiz.h"
#include "core/session.h"
#include "test_support.h"

namespace quiz {
namespace {

struct TicketButtonRow {
  int ticket;
  const char* element;
  int left;
  int top;
  int tab_index;
};

// The ticket grid as the hub's layout table gives it; the tab order runs row
// by row, left to right.
constexpr TicketButtonRow kGrid[] = {
    {1, "Command2", 4680, 2880, 2},    {2, "Command15", 7200, 2880, 3},
    {3, "Command3", 9720, 2880, 4},    {4, "Command19", 4680, 3600, 5},
    {5, "Command18", 7200, 3600, 6},   {6, "Command9", 9720, 3600, 7},
    {7, "Command11", 4680, 4320, 8},   {8, "Command12", 7200, 4320, 9},
    {9, "Command17", 9720, 4320, 10},  {10, "Command13", 4680, 5040, 11},
    {11, "Command14", 7200, 5040, 12}, {12, "Command16", 9720, 5040, 13},
    {13, "Command7", 7200, 5760, 14},
};

class HubLayoutTest : public ::testing::Test {
 protected:
  // Takes the name in two steps, name to id and id to element, so tests can use the layout's own
  // names.
  const Element& At(std::string_view name) const { return hub.At(hub.Id(name)); }
  Session session;
  // Initialized from session, so it must stay declared after it: members are constructed in
  // declaration order.
  const Form1& hub = session.Hub();
};

TEST_F(HubLayoutTest, TicketGridMatchesTheTable) {
  for (const TicketButtonRow& row : kGrid) {
    SCOPED_TRACE(row.element);
    const Element& button = At(row.element);
    // Button names don't follow ticket numbers (ticket 2 is Command15), so the mapping itself
    // needs checking.
    EXPECT_EQ(hub.TicketButton(row.ticket), hub.Id(row.element));
    EXPECT_EQ(button.caption, std::to_string(row.ticket));
    EXPECT_EQ(button.layout.rect, (Rect{row.left, row.top, 495, 375}));
    EXPECT_EQ(button.layout.tab_index, row.tab_index);
    EXPECT_EQ(button.back_color, palette::kLightGreen);
    // Hidden but already enabled: showing the grid later must not depend on enabling it as well.
    EXPECT_FALSE(button.visible);
    EXPECT_TRUE(button.enabled);
  }
}

TEST_F(HubLayoutTest, ResultsRowsSitInTheirFrameWithTheirTimers) {
  for (int k = 1; k <= 13; ++k) {
    SCOPED_TRACE(k);
    // Labels run three ahead of the boxes: ticket 1 pairs Label4 with Text1, ticket 13 pairs
    // Label16 with Text13.
    const Element& label = At("Label" + std::to_string(k + 3));
    const Element& box = At("Text" + std::to_string(k));
    // Rows are 360 apart from 600, so ticket 13 sits at 600 + 360 * 12 = 4920.
    const int top = 600 + 360 * (k - 1);
    EXPECT_EQ(label.caption, "Билет " + std::to_string(k));
    EXPECT_EQ(label.layout.rect, (Rect{120, top, 855, 255}));
    EXPECT_EQ(label.layout.container, "Frame1");
    EXPECT_EQ(box.layout.rect, (Rect{1200, top, 255, 285}));
    EXPECT_EQ(box.layout.container, "Frame1");
    EXPECT_FALSE(box.enabled);
  }
  EXPECT_EQ(At("Label22").caption, "Итого:");
  EXPECT_EQ(At("Text19").layout.rect, (Rect{1560, 5520, 375, 285}));
}

TEST_F(HubLayoutTest, FixedTextsKeepTheirSpacesAndSpelling) {
  EXPECT_EQ(At("Frame1").caption, " РЕЗУЛЬТАТЫ");
  EXPECT_EQ(At("Label25").caption, "Окончательный результат");
  EXPECT_EQ(At("Label24").caption, "/39");
  EXPECT_EQ(At("Label2").caption, kAppTitle);
  EXPECT_EQ(At("Label3").caption,
            "Чтобы начать викторину, выберите один из 13 билетов. Вам будут предложены три "
            "вопроса и четыре варианта ответа. Удачи!");
  EXPECT_EQ(At("Menu").caption, "Меню");
  EXPECT_EQ(At("end").caption, "Выход");
  EXPECT_EQ(At("About").caption, "О программе");
  // The escape is a no-break space; an ordinary space there would look the same but fail the
  // comparison.
  EXPECT_EQ(At("Label1").caption,
            "Тест-викторина по\u00A0роману «Велдран»\r\n\r\nРазработка: школьный кружок "
            "программирования");
  EXPECT_EQ(At("Label23").layout.spoken, "Окончательный результат: {} из 39");
}

// Every timer of the hub, in the order the hub's rows give them: what each
// waits between its ticks and whether it runs from the start.
TEST_F(HubLayoutTest, EveryTimerHasItsIntervalAndStart) {
  struct TimerCase {
    const char* name;
    int interval;
    bool enabled;
  };
  constexpr TimerCase kTimers[] = {
      {"Timer1", 4000, true},  {"Timer2", 4000, true},  {"Timer3", 1000, true},
      {"Timer4", 1000, true},  {"Timer5", 1000, true},  {"Timer6", 1000, true},
      {"Timer7", 1000, true},  {"Timer8", 1000, true},  {"Timer9", 1000, true},
      {"Timer10", 1000, true}, {"Timer11", 1000, true}, {"Timer12", 1000, true},
      {"Timer13", 1000, true}, {"Timer14", 1000, true}, {"Timer15", 1000, true},
      {"Timer21", 1000, true}, {"Timer22", 1, false},
  };
  std::vector<ElementLayout> timers;
  for (const ElementLayout& row : HubLayout()) {
    if (row.kind == Kind::kTimer) timers.push_back(row);
  }
  // Must be an ASSERT: the loop below indexes kTimers by the layout's count, and a longer list
  // would read past the array.
  ASSERT_EQ(timers.size(), std::size(kTimers));
  for (std::size_t i = 0; i < timers.size(); ++i) {
    // Compares the whole row, so a timer that sets any field not named here fails too.
    EXPECT_EQ(timers[i], (ElementLayout{.name = kTimers[i].name,
                                        .kind = Kind::kTimer,
                                        .interval = kTimers[i].interval,
                                        .enabled = kTimers[i].enabled}));
  }
}

}  // namespace
}  // namespace quiz
