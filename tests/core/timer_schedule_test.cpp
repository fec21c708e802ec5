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

// Steps from one due time to the next, as the session does, and records
// when each timer ticked.
Ticks Play(const ScheduleCase& c) {
  TimerWindow model;
  TimerSchedule schedule(c.parking);
  schedule.Add(model, 0);
  Ticks ticks;
  const auto run_until = [&](std::int64_t end) {
    for (auto due = schedule.NextDue(); due && *due <= end; due = schedule.NextDue()) {
      while (const auto tick = schedule.Take(*due)) {
        const std::string name(model.At(tick->timer).layout.name);
        ticks[name].push_back(*due);
        schedule.Ran(*tick, c.changing.contains({name, *due}), *due);
      }
    }
  };
  for (const Action& action : c.actions) {
    run_until(action.at);
    if (action.what == Action::kInput) {
      schedule.Unpark(action.at);
    } else {
      schedule.SetEnabled(model, model.Id(action.timer), action.what == Action::kEnable,
                          action.at);
    }
  }
  run_until(100);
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

TEST(TimerSchedule, ALateTickIsFollowedByTheNextBoundaryNotByTheMissedOnes) {
  TimerWindow model;
  TimerSchedule schedule(Parking::kOff);
  schedule.Add(model, 0);
  std::vector<std::string> ran;
  while (const auto tick = schedule.Take(95)) {
    ran.emplace_back(model.At(tick->timer).layout.name);
    schedule.Ran(*tick, true, 95);
  }
  EXPECT_EQ(ran, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(schedule.NextDue(), 100);
}

TEST(TimerSchedule, NothingIsDueWhenEveryTimerIsParkedOrOffOrGone) {
  TimerWindow model;
  TimerSchedule schedule;
  schedule.Add(model, 0);
  for (std::int64_t now : {10, 25}) {
    const auto tick = schedule.Take(now);
    ASSERT_TRUE(tick);
    schedule.Ran(*tick, false, now);
  }
  EXPECT_EQ(schedule.NextDue(), std::nullopt);
  schedule.Unpark(25);
  EXPECT_EQ(schedule.NextDue(), 30);
  schedule.Remove(model);
  EXPECT_EQ(schedule.NextDue(), std::nullopt);
}

}  // namespace
}  // namespace quiz
