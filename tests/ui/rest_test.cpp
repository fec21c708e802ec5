// At rest the widget layer holds no armed timer, and an input wakes it: the
// session's timers run on the desktop's one timer, parked while their ticks
// change nothing.

#include <QApplication>
#include <QTimer>

#include "core/hub_layout.h"
#include "tests/ui/ui_harness.h"

namespace quiz::ui::testing {
namespace {

// The timers inside the windows, of which there should be none.
int WindowTimers() {
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<ScreenWindow*>(widget) != nullptr) {
      count += static_cast<int>(widget->findChildren<QTimer*>().size());
    }
  }
  return count;
}

using RestTest = QuizTest;

TEST_F(RestTest, NoTimerIsArmedAtRestInTheMenuWithATicketOpenAndInTheFinalView) {
  // After a change every timer ticks once more, the slowest at its next
  // 4 s boundary, and then parks.
  const auto at_rest = [this] { return !desktop_.Timer().isActive(); };
  constexpr int kWithin = 10000;
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  for (int k = 1; k <= 12; ++k) ASSERT_NO_FATAL_FAILURE(PlayTicket(k, {true, false, true}));
  ASSERT_TRUE(WaitFor(at_rest, kWithin)) << "in the menu view";
  EXPECT_EQ(WindowTimers(), 0);

  // The 13th ticket's click wakes the watcher, which turns the hidden hub
  // final while the ticket is played.
  const Form1& hub = session_.Hub();
  ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, HubTicketButton(13)));
  EXPECT_TRUE(desktop_.Timer().isActive());
  EXPECT_TRUE(WaitFor([&] { return hub.Visible(hub.Id("Command99")); }))
      << "the watcher did not turn the hub final";
  EXPECT_TRUE(WaitFor(at_rest, kWithin)) << "with a ticket window open";
  EXPECT_EQ(WindowTimers(), 0);

  const TicketContent& ticket = Ticket(13);
  for (const QuestionContent& question : ticket.questions) {
    ASSERT_NO_FATAL_FAILURE(Click(TicketWindowName(13), question.correct));
  }
  ASSERT_NO_FATAL_FAILURE(Click(TicketWindowName(13), ticket.resultsButton));
  EXPECT_TRUE(Widget(kHubWindow.name, "Command99")->isVisible());
  EXPECT_TRUE(WaitFor(at_rest, kWithin)) << "in the final view";
  EXPECT_EQ(WindowTimers(), 0);
}

}  // namespace
}  // namespace quiz::ui::testing
