#include "core/timer_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quiz {
namespace {

using Parking = TimerSchedule::Parking;
using Ticks = std::map<std::string, std::vector<std::int64_t>>;

// Three timers with no handlers: whether a tick changes something is up to
// the test.
class TimerWindow : public WindowModel {
 public:
  TimerWindow()
      : WindowModel({.name = "FormC"},
                    {{.name = "A", .kind = Kind::kTimer, .interval = 10},
                     {.name = "B", .kind = Kind::kTimer, .interval = 25},
                     {.name = "Off", .kind = Kind::kTimer, .interval = 10, .enabled = false}}) {}

 protected:
  void OnClick(ElementId) override {}
  void OnTick(ElementId) override {}
  void OnCloseRequest() override {}
};

struct Action {
  enum What { kInput, kEnable, kDisable } what;
  std::int64_t at;
  const char* timer = "";
};

struct ScheduleCase {
  const char* name;
  Parking parking;
  std::set<std::pair<std::string, std::int64_t>> changing;  // ticks that change something
  std::vector<Action> actions;                              // in time order
  Ticks expected;                                           // up to 100 ms
};

// Runs the clock on time, as virtual clocks do, and records when each
// timer ticked.
Ticks Play(const ScheduleCase& c) {
  TimerWindow model;
  TimerSchedule schedule(c.parking);
  schedule.Add(model);
  Ticks ticks;
  const TimerSchedule::Run record = [&](const TimerSchedule::Tick& tick) {
    const std::string name(model.At(tick.timer).layout.name);
    ticks[name].push_back(schedule.Now());
    return c.changing.contains({name, schedule.Now()});
  };
  for (const Action& action : c.actions) {
    schedule.RunUntil(action.at, TimerSchedule::Pace::kOnTime, record);
    if (action.what == Action::kInput) {
      schedule.Unpark();
    } else {
      schedule.SetEnabled(model, model.Id(action.timer), action.what == Action::kEnable);
    }
  }
  schedule.RunUntil(100, TimerSchedule::Pace::kOnTime, record);
  return ticks;
}

void PrintTo(const ScheduleCase& c, std::ostream* out) { *out << c.name; }

class ScheduleTest : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(ScheduleTest, TicksAtTheExpectedTimes) { EXPECT_EQ(Play(GetParam()), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ScheduleTest,
    ::testing::Values(
        ScheduleCase{"EveryBoundaryWithoutParking",
                     Parking::kOff,
                     {},
                     {},
                     {{"A", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}}, {"B", {25, 50, 75, 100}}}},
        ScheduleCase{
            "ATickThatChangedNothingParks", Parking::kOn, {}, {}, {{"A", {10}}, {"B", {25}}}},
        ScheduleCase{"ChangingTicksKeepTheirTimerGoing",
                     Parking::kOn,
                     {{"A", 10}, {"A", 20}},
                     {},
                     {{"A", {10, 20, 30}}, {"B", {25}}}},
        // 37 lies between boundaries of both: each comes back at its own.
        ScheduleCase{"AnInputBringsParkedTimersBackAtTheirOwnPhase",
                     Parking::kOn,
                     {},
                     {{Action::kInput, 37}},
                     {{"A", {10, 40}}, {"B", {25, 50}}}},
        ScheduleCase{"AChangingTickBringsTheOthersBack",
                     Parking::kOn,
                     {{"B", 25}},
                     {},
                     {{"A", {10, 30}}, {"B", {25, 50}}}},
        // Off (enabled at 0) comes after B in the order of joining, A before.
        // At 50 all three have a boundary and only B is due: Off would have
        // ticked after B's change, so it still ticks at 50; A ticked before
        // it and saw nothing new, so it comes back at 60.
        ScheduleCase{"AChangeBringsBackLaterTimersAtTheSameMomentAndEarlierOnesAtTheirNext",
                     Parking::kOn,
                     {{"B", 25}, {"B", 50}},
                     {{Action::kEnable, 0, "Off"}},
                     {{"A", {10, 30, 60}}, {"B", {25, 50, 75}}, {"Off", {10, 30, 50}}}},
        ScheduleCase{"DisablingStops",
                     Parking::kOff,
                     {},
                     {{Action::kDisable, 35, "A"}},
                     {{"A", {10, 20, 30}}, {"B", {25, 50, 75, 100}}}},
        ScheduleCase{
            "EnablingStartsANewPeriod",
            Parking::kOff,
            {},
            {{Action::kDisable, 30, "B"}, {Action::kEnable, 33, "Off"}, {Action::kEnable, 64, "B"}},
            {{"A", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
             {"B", {25, 89}},
             {"Off", {43, 53, 63, 73, 83, 93}}}},
        ScheduleCase{"EnablingAParkedTimerAgainStartsItAfresh",
                     Parking::kOn,
                     {},
                     {{Action::kDisable, 12, "A"}, {Action::kEnable, 17, "A"}},
                     {{"A", {10, 27}}, {"B", {25}}}}),
    [](const auto& instance) { return std::string(instance.param.name); });

// A clock that wakes late at 95 ticks each timer once, at 95.
TEST(TimerSchedule, ALateTickIsFollowedByTheNextBoundaryNotByTheMissedOnes) {
  TimerWindow model;
  TimerSchedule schedule(Parking::kOff);
  schedule.Add(model);
  std::vector<std::string> ran;
  schedule.RunUntil(95, TimerSchedule::Pace::kLate, [&](const TimerSchedule::Tick& tick) {
    ran.push_back(std::string(model.At(tick.timer).layout.name) + "@" +
                  std::to_string(schedule.Now()));
    return true;
  });
  EXPECT_EQ(ran, (std::vector<std::string>{"A@95", "B@95"}));
  EXPECT_EQ(schedule.NextDue(), 100);
}

TEST(TimerSchedule, NothingIsDueWhenEveryTimerIsParkedOrOffOrGone) {
  TimerWindow model;
  TimerSchedule schedule;
  schedule.Add(model);
  schedule.RunUntil(25, TimerSchedule::Pace::kOnTime, [](const auto&) { return false; });
  EXPECT_EQ(schedule.NextDue(), std::nullopt);
  schedule.Unpark();
  EXPECT_EQ(schedule.NextDue(), 30);
  schedule.Remove(model);
  EXPECT_EQ(schedule.NextDue(), std::nullopt);
}

}  // namespace
}  // namespace quiz
