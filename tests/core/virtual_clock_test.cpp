/*
 * Checks at which simulated times a window's timers tick. Advance moves the clock, a due timer
 * reaches OnTick, and OnTick files the clock's current time under the timer's name for the tests
 * to compare. Timers are switched through the screen, so the clock has to follow changes it did
 * not make itself.
 */
#include "core/virtual_clock.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace quiz {
namespace {

// A window whose timers count their ticks and whose one button toggles the
// slow timer, so that a handler can change a timer while the clock runs.
class TimerScreen : public Screen {
 public:
  TimerScreen()
      : Screen({.name = "FormC"},
               {{.name = "Fast", .kind = Kind::kTimer, .interval = 1},
                {.name = "Slow", .kind = Kind::kTimer, .interval = 100},
                {.name = "Off", .kind = Kind::kTimer, .interval = 10, .enabled = false}}) {}
  std::map<std::string, std::vector<std::int64_t>> ticks;
  // Set after construction, because the clock itself is built from the screen; OnTick dereferences
  // it, so it must be set before the first Advance.
  const VirtualClock* clock = nullptr;

 protected:
  void OnClick(ElementId) override {}
  void OnTick(ElementId id) override {
    ticks[std::string(At(id).layout.name)].push_back(clock->Now());
  }
  void OnCloseRequest() override {}
};

class ClockTest : public ::testing::Test {
 protected:
  ClockTest() { screen.clock = &clock; }
  ElementId Id(std::string_view name) const { return screen.Find(name); }
  // A timer that never ticked gets an empty list here, not a failed lookup.
  std::vector<std::int64_t>& Ticks(const char* name) { return screen.ticks[name]; }
  // Must stay declared before clock, whose initializer uses it.
  TimerScreen screen;
  VirtualClock clock{screen};
};

TEST_F(ClockTest, EnabledTimersTickEveryIntervalFromCreationWhileHidden) {
  clock.Advance(250);
  EXPECT_EQ(Ticks("Fast").size(), 250u);
  EXPECT_EQ(Ticks("Slow"), (std::vector<std::int64_t>{100, 200}));
  EXPECT_TRUE(Ticks("Off").empty());
}

TEST_F(ClockTest, EnablingStartsANewPeriodAndDisablingStops) {
  clock.Advance(150);
  screen.Disable(Id("Slow"));
  clock.Advance(100);
  screen.Enable(Id("Slow"));  // at 250
  // Runs to 370: the new period ends at 350, while the old one would have ticked at 300.
  clock.Advance(120);
  EXPECT_EQ(Ticks("Slow"), (std::vector<std::int64_t>{100, 350}));
  screen.Enable(Id("Off"));  // at 370
  clock.Advance(25);
  EXPECT_EQ(Ticks("Off"), (std::vector<std::int64_t>{380, 390}));
}

TEST_F(ClockTest, WritingTheSameEnabledKeepsThePeriod) {
  clock.Advance(50);
  // Slow is already enabled; a period restarted at 50 would first tick at 150, past the end at
  // 110.
  screen.Enable(Id("Slow"));
  clock.Advance(60);
  EXPECT_EQ(Ticks("Slow"), (std::vector<std::int64_t>{100}));
}

TEST_F(ClockTest, TicksDoNotPileUpOverALongAdvance) {
  clock.Advance(10000);
  EXPECT_EQ(Ticks("Slow").size(), 100u);
  EXPECT_EQ(Ticks("Fast").size(), 10000u);
  EXPECT_EQ(clock.Now(), 10000);
}

TEST_F(ClockTest, ADestroyedWindowNeverTicksAgain) {
  clock.Advance(150);
  clock.Destroyed(screen);  // as its session reports it
  clock.Advance(1000);
  EXPECT_EQ(Ticks("Fast").size(), 150u);
  EXPECT_EQ(Ticks("Slow").size(), 1u);
}

}  // namespace
}  // namespace quiz
