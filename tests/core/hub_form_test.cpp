#include "core/hub_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/hub_layout.h"
#include "core/palette.h"
#include "test_support.h"
#include "tests/driver/virtual_clock.h"

namespace quiz {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::HubView;
using ::testing::IsEmpty;
using testing::kAboutOverFinalView;
using testing::kAboutView;
using testing::kCreditsView;
using testing::kFinalView;
using testing::kMenuView;

// The hub started as at start-up, with a host that opens no ticket window.
struct HubRun {
  HubRun() { hub.Show(WindowModel::kWindow); }

  ElementId Id(std::string_view name) const { return hub.Id(name); }
  void Click(std::string_view name) { hub.Click(Id(name)); }
  bool TimerOn(std::string_view name) const { return hub.Enabled(Id(name)); }
  // Takes ticket k and comes back to the hub, as a ticket window would.
  void Take(int k) {
    hub.Click(hub.TicketButton(k));
    hub.Show(WindowModel::kWindow);
  }
  void TakeAll() {
    for (int k : {7, 1, 13, 2, 12, 3, 11, 4, 10, 5, 9, 6, 8}) Take(k);
  }
  // The menu, every ticket taken, and one watcher tick.
  void ReachFinal() {
    clock.Advance(4000);
    TakeAll();
    clock.Advance(1);
  }

  ScoreLedger ledger;
  testing::HostStandIn host;
  Form1 hub{ledger, host};
  testing::VirtualClock clock{hub};
};

class HubTest : public ::testing::Test, public HubRun {};

TEST_F(HubTest, StartsOnTheCreditsAndBringsTheMenuAtFourSeconds) {
  EXPECT_EQ(HubView(hub), kCreditsView);
  EXPECT_TRUE(TimerOn("Timer2"));
  EXPECT_FALSE(TimerOn("Timer22"));
  clock.Advance(3999);
  EXPECT_EQ(HubView(hub), kCreditsView);
  clock.Advance(1);
  EXPECT_EQ(HubView(hub), kMenuView);
  EXPECT_TRUE(TimerOn("Timer22"));
  clock.Advance(60000);
  EXPECT_EQ(HubView(hub), kMenuView);
}

TEST_F(HubTest, ResultsBoxesReadZeroAndEmptyAfterTheFirstSecond) {
  EXPECT_EQ(hub.At(Id("Text1")).text, "");
  clock.Advance(1000);
  for (int k = 1; k <= 13; ++k) {
    EXPECT_EQ(hub.At(Id("Text" + std::to_string(k))).text, "0") << k;
  }
  EXPECT_EQ(hub.At(Id("Text19")).text, "");
  EXPECT_EQ(hub.At(Id("Label23")).caption, "");
}

TEST_F(HubTest, ResultsFollowTheLedgerWithinASecond) {
  clock.Advance(1000);
  ledger.AddPoint(4);
  ledger.AddPoint(4);
  clock.Advance(999);
  EXPECT_EQ(hub.At(Id("Text4")).text, "0");
  clock.Advance(1);
  EXPECT_EQ(hub.At(Id("Text4")).text, "2");
  EXPECT_EQ(hub.At(Id("Text19")).text, "2");
  EXPECT_EQ(hub.At(Id("Label23")).caption, "2");
}

TEST_F(HubTest, AboutInTheFirstSecondsKeepsTheCreditsForGood) {
  clock.Advance(2000);
  hub.Click(Id("About"));
  EXPECT_EQ(HubView(hub), kAboutView);
  clock.Advance(60000);
  EXPECT_EQ(HubView(hub), kAboutView);
  EXPECT_FALSE(TimerOn("Timer22"));
  Click("Command1");
  EXPECT_EQ(HubView(hub), kMenuView);
  EXPECT_TRUE(TimerOn("Timer22"));
  EXPECT_FALSE(TimerOn("Timer2"));
}

TEST_F(HubTest, ChoosingATicketMarksItHidesTheHubAndOpensIt) {
  clock.Advance(4000);
  testing::Recorder recorder(hub);
  Click("Command18");
  EXPECT_THAT(host.opened, ElementsAre(5));
  EXPECT_THAT(recorder.notices, ElementsAre("Form1.Command18.BackColor", "Form1.Command18.Enabled",
                                            "Form1.Form1.Visible"));
  EXPECT_FALSE(hub.Visible(WindowModel::kWindow));
  Click("Command2");  // the hidden hub takes no click
  EXPECT_THAT(host.opened, ElementsAre(5));
}

TEST_F(HubTest, ATakenTicketStaysRedDisabledAndDeaf) {
  clock.Advance(4000);
  Take(5);
  const ElementId five = hub.TicketButton(5);
  auto expect_taken = [&] {
    EXPECT_TRUE(hub.Visible(five));
    EXPECT_FALSE(hub.Enabled(five));
    EXPECT_EQ(hub.At(five).back_color, palette::kRed);
    EXPECT_EQ(hub.At(hub.TicketButton(6)).back_color, palette::kLightGreen);
  };
  expect_taken();
  hub.Click(five);
  clock.Advance(8000);
  expect_taken();
  hub.Click(Id("About"));
  Click("Command1");
  expect_taken();
  hub.Click(five);
  EXPECT_THAT(host.opened, ElementsAre(5));
}

TEST_F(HubTest, TheMenuTimerRepeatsTheSameWritesSilently) {
  clock.Advance(4000);
  testing::Recorder recorder(hub);
  clock.Advance(4000 * 5);
  EXPECT_THAT(recorder.notices, IsEmpty());
}

TEST_F(HubTest, CompletionSwitchesTheHiddenHubToTheFinalView) {
  clock.Advance(4000);
  for (int k : {7, 1, 13, 2, 12, 3, 11, 4, 10, 5, 9, 6}) Take(k);
  clock.Advance(50);
  EXPECT_EQ(HubView(hub), kMenuView);
  hub.Click(hub.TicketButton(8));  // the 13th, its window notionally still open
  EXPECT_FALSE(hub.Visible(WindowModel::kWindow));
  clock.Advance(1);
  EXPECT_EQ(HubView(hub), kFinalView);
  EXPECT_FALSE(TimerOn("Timer2"));
  hub.Show(WindowModel::kWindow);
  EXPECT_EQ(HubView(hub), kFinalView);
  EXPECT_EQ(host.opened.size(), 13u);
}

TEST_F(HubTest, AboutAndHideInTheFinalViewReturnAfterOneWatcherPeriod) {
  ReachFinal();
  hub.Click(Id("About"));
  EXPECT_EQ(HubView(hub), kAboutOverFinalView);
  clock.Advance(10);
  EXPECT_EQ(HubView(hub), kAboutOverFinalView);
  Click("Command1");
  std::set<std::string> menu_over_final = kMenuView;
  menu_over_final.insert({"Frame2", "Command99"});
  EXPECT_EQ(HubView(hub), menu_over_final);
  clock.Advance(1);
  EXPECT_EQ(HubView(hub), kFinalView);
}

TEST_F(HubTest, TheCompleteQuizSendsNoNoticeForAThousandWatcherTicks) {
  clock.Advance(4000);
  TakeAll();
  clock.Advance(1001);  // final view, and every text timer has written once more
  testing::Recorder recorder(hub);
  clock.Advance(1000);
  EXPECT_THAT(recorder.notices, IsEmpty());
}

TEST_F(HubTest, TheFinalWritesComeInTheirOrder) {
  clock.Advance(4000);
  TakeAll();
  testing::Recorder recorder(hub);
  hub.Tick(Id("Timer22"));
  std::vector<std::string> expected = {"Form1.Shape1.Visible", "Form1.Label2.Visible",
                                       "Form1.Label3.Visible"};
  for (const HubTicketRow& row : kHubTickets) {
    expected.push_back("Form1." + std::string(row.button) + ".Visible");
  }
  for (const char* rest : {"Form1.Frame1.Visible", "Form1.Frame2.Visible", "Form1.Timer2.Enabled",
                           "Form1.Command99.Visible"}) {
    expected.push_back(rest);
  }
  EXPECT_THAT(recorder.notices, ElementsAreArray(expected));
}

// "Выход" ends the run from every view, also before the menu ever came.
struct ExitCase {
  const char* name;
  void (*reach)(HubRun&);
  const char* command;
};

class HubExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(HubExit, EndsTheRun) {
  HubRun fixture;
  GetParam().reach(fixture);
  EXPECT_FALSE(fixture.host.ended);
  fixture.hub.Click(fixture.hub.Id(GetParam().command));
  EXPECT_TRUE(fixture.host.ended);
}

INSTANTIATE_TEST_SUITE_P(
    Views, HubExit,
    ::testing::Values(ExitCase{"Credits", [](HubRun&) {}, "end"},
                      ExitCase{"AboutBeforeMenu", [](HubRun& run) { run.hub.Click(run.hub.Id("About")); },
                               "end"},
                      ExitCase{"Menu", [](HubRun& run) { run.clock.Advance(4000); }, "end"},
                      ExitCase{"Final", [](HubRun& run) { run.ReachFinal(); }, "end"},
                      ExitCase{"FinalButton", [](HubRun& run) { run.ReachFinal(); }, "Command99"},
                      ExitCase{"AboutOverFinal",
                               [](HubRun& run) {
                                 run.ReachFinal();
                                 run.hub.Click(run.hub.Id("About"));
                               },
                               "end"}),
    [](const auto& instance) { return std::string(instance.param.name); });

// With some tickets taken and some still to take, "Выход" asks first; the
// final view's "ВЫХОД" and "Выход" there end at once.
TEST_F(HubTest, ExitAsksOnlyWhileARunIsInProgress) {
  clock.Advance(4000);
  hub.Click(hub.TicketButton(1));
  hub.Show(WindowModel::kWindow);
  Click("end");
  EXPECT_EQ(host.asked, 1);
  EXPECT_FALSE(host.ended);
  ReachFinal();
  Click("end");
  EXPECT_EQ(host.asked, 1);
  EXPECT_TRUE(host.ended);
}

TEST_F(HubTest, ExitIsUnreachableWhileTheHubIsHidden) {
  clock.Advance(4000);
  hub.Click(hub.TicketButton(1));
  Click("end");
  EXPECT_FALSE(host.ended);
}

TEST_F(HubTest, CloseRequestIsRefusedInEveryView) {
  hub.RequestClose();
  clock.Advance(4000);
  hub.RequestClose();
  ReachFinal();
  hub.RequestClose();
  EXPECT_FALSE(host.ended);
  EXPECT_TRUE(hub.Visible(WindowModel::kWindow));
}

}  // namespace
}  // namespace quiz
