// At rest the widget layer holds no armed timer, and an input wakes it: the
// session's timers run on the desktop's one timer, parked while their ticks
// change nothing.

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "core/hub_layout.h"
#include "tests/driver/script.h"
#include "tests/ui/ui_harness.h"

namespace quiz::ui::testing {
namespace {

// The timers inside the windows, of which there should be none.
int WindowTimers() {
  int count = 0;
  for (WindowWidget* window : QuizWindows()) {
    count += static_cast<int>(window->findChildren<QTimer*>().size());
  }
  return count;
}

// From an input to rest: the results timers show its points within a
// second, and after that change every timer ticks once more, the slowest
// at its next 4 s boundary, and parks.
constexpr qint64 kToRest = 1000 + 4000;

using RestTest = QuizTest;

TEST_F(RestTest, NoTimerIsArmedAtRestInTheMenuWithATicketOpenAndInTheFinalView) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  for (int k = 1; k <= 12; ++k) ASSERT_NO_FATAL_FAILURE(PlayTicket(k, {true, false, true}));
  Advance(kToRest);
  EXPECT_FALSE(desktop_.Timer().isActive()) << "in the menu view";
  EXPECT_EQ(WindowTimers(), 0);

  // The 13th ticket's click wakes the watcher, which turns the hidden hub
  // final a millisecond later, while the ticket is played.
  const Form1& hub = session_.Hub();
  ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, HubTicketButton(13)));
  EXPECT_TRUE(desktop_.Timer().isActive());
  Advance(1);
  EXPECT_TRUE(hub.Visible(hub.Id("Command99"))) << "the watcher did not turn the hub final";
  Advance(kToRest);
  EXPECT_FALSE(desktop_.Timer().isActive()) << "with a ticket window open";
  EXPECT_EQ(WindowTimers(), 0);

  for (std::size_t q = 0; q < kQuestionsPerTicket; ++q) {
    ASSERT_NO_FATAL_FAILURE(Click(TicketWindowName(13), quiz::testing::AnswerButton(13, q, true)));
  }
  ASSERT_NO_FATAL_FAILURE(Click(TicketWindowName(13), Ticket(13).results_button));
  EXPECT_TRUE(Widget(kHubWindow.name, "Command99")->isVisible());
  Advance(kToRest);
  EXPECT_FALSE(desktop_.Timer().isActive()) << "in the final view";
  EXPECT_EQ(WindowTimers(), 0);
}

// The timer waits in real time while the test's clock stands still: it
// wakes before the due tick, runs nothing, and is armed again.
TEST_F(RestTest, AWakeBeforeTheDueTickRunsNothingAndArmsAgain) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  const std::optional<std::int64_t> due = session_.NextDue();
  ASSERT_EQ(due, now_ms_ + 1) << "the watcher is due a millisecond after the grid came up";
  const QSignalSpy wakes(&desktop_.Timer(), &QTimer::timeout);
  // A loaded machine may take a while to service even a 1 ms timer.
  ASSERT_TRUE(WaitFor([&] { return wakes.count() > 0; })) << "the timer never woke";
  EXPECT_EQ(session_.Now(), now_ms_);
  EXPECT_EQ(session_.NextDue(), due);
  EXPECT_TRUE(desktop_.Timer().isActive());
}

}  // namespace
}  // namespace quiz::ui::testing
