/*
 * Plays the hub window through a real session in virtual time and checks which elements are
 * visible, which timers run and which change notices are sent. HubRun holds the session, its hub
 * and the clock, and its helpers click, take tickets and reach the final view. Inputs go through
 * the session, and time moves only when a test advances the clock, so each test can stand exactly
 * before or on a timer boundary. The parameterised exit tests build their own HubRun, the others
 * inherit one.
 */
#include "core/hub_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/hub_layout.h"
#include "core/palette.h"
#include "core/session.h"
#include "test_support.h"
#include "tests/driver/script.h"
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

// The hub of a session started as at start-up.
struct HubRun {
  // The members are built before this body runs, so the clock is already set up on the session
  // when it starts.
  HubRun() { session.Start(); }

  ElementId Id(std::string_view name) const { return hub.Id(name); }
  void Click(std::string_view name) { testing::Click(session, kHubWindow.name, name); }
  void Click(ElementId id) { session.Click(hub, id, session.Now()); }
  // A timer is an element like any other, and its Enabled value says whether it runs.
  bool TimerOn(std::string_view name) const { return hub.Enabled(Id(name)); }
  // Leaves the open ticket window at once, if there is one.
  void Leave() {
    // Closes by the desktop's close request, so a ticket can be left with its questions
    // unanswered. With no ticket open it does nothing.
    if (const TicketForm* ticket = session.Ticket()) session.RequestClose(*ticket, session.Now());
  }
  // Takes ticket k and comes back to the hub.
  void Take(int k) {
    // Opening the ticket is enough for it to count as taken. If the button is already disabled the
    // click is refused, and Leave finds nothing to close.
    Click(hub.TicketButton(k));
    Leave();
  }
  void TakeAll() {
    // Each of the 13 tickets once, out of numeric order. Ticket 8 comes last, and the tests that
    // stop before completion repeat this order without it.
    for (int k : {7, 1, 13, 2, 12, 3, 11, 4, 10, 5, 9, 6, 8}) Take(k);
  }
  // The menu, every ticket taken, and one watcher tick.
  void ReachFinal() {
    // The menu must be there first, as its buttons take the clicks. From a fresh run the final
    // view is reached at 4001 ms.
    clock.Advance(4000);
    TakeAll();
    clock.Advance(1);
  }

  // The order of these members matters: hub and clock are both initialised from session, and they
  // are destroyed before it.
  Session session;
  const Form1& hub = session.Hub();
  testing::VirtualClock clock{session};
};

class HubTest : public ::testing::Test, public HubRun {};

TEST_F(HubTest, StartsOnTheCreditsAndBringsTheMenuAtFourSeconds) {
  EXPECT_EQ(HubView(hub), kCreditsView);
  EXPECT_TRUE(TimerOn("Timer2"));
  EXPECT_FALSE(TimerOn("Timer22"));
  // One ms before the boundary nothing has changed; the next ms brings the menu.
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
  // With no points scored, a ticket's own box reads "0" but these two totals stay empty.
  EXPECT_EQ(hub.At(Id("Text19")).text, "");
  EXPECT_EQ(hub.At(Id("Label23")).caption, "");
}

TEST_F(HubTest, ResultsFollowTheLedgerWithinASecond) {
  clock.Advance(4000);
  Click(hub.TicketButton(4));
  // Two right answers give two points. The answers fall at 4000 ms, so the boxes still read the
  // old value at 4999 and follow at 5000.
  testing::AnswerTicket(session, 4, {true, true, false});
  Leave();
  clock.Advance(999);
  EXPECT_EQ(hub.At(Id("Text4")).text, "0");
  clock.Advance(1);
  EXPECT_EQ(hub.At(Id("Text4")).text, "2");
  EXPECT_EQ(hub.At(Id("Text19")).text, "2");
  EXPECT_EQ(hub.At(Id("Label23")).caption, "2");
}

TEST_F(HubTest, AboutInTheFirstSecondsKeepsTheCreditsForGood) {
  // About opens halfway to the menu's moment at 4000 ms. That moment then passes without effect,
  // and it is Command1 that brings the menu and starts Timer22.
  clock.Advance(2000);
  Click("About");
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
  // Created after the menu has come, so it holds the notices of the click alone. ElementsAre also
  // fixes their order: the button is marked and disabled before the hub hides.
  testing::Recorder recorder(hub);
  Click("Command18");
  ASSERT_NE(session.Ticket(), nullptr);
  EXPECT_EQ(session.Ticket()->Number(), 5);
  EXPECT_THAT(recorder.notices, ElementsAre("Form1.Command18.BackColor", "Form1.Command18.Enabled",
                                            "Form1.Form1.Visible"));
  EXPECT_FALSE(hub.Visible(WindowModel::kWindow));
  Click("Command2");  // the hidden hub takes no click
  EXPECT_EQ(session.Ticket()->Number(), 5);
}

TEST_F(HubTest, ATakenTicketStaysRedDisabledAndDeaf) {
  clock.Advance(4000);
  Take(5);
  const ElementId five = hub.TicketButton(5);
  // Checked again after each event that could undo the mark: a refused click, two periods of the
  // menu timer and a trip through About. Ticket 6 shows that the neighbour keeps its colour.
  auto expect_taken = [&] {
    EXPECT_TRUE(hub.Visible(five));
    EXPECT_FALSE(hub.Enabled(five));
    EXPECT_EQ(hub.At(five).back_color, palette::kRed);
    EXPECT_EQ(hub.At(hub.TicketButton(6)).back_color, palette::kLightGreen);
  };
  expect_taken();
  Click(five);
  clock.Advance(8000);
  expect_taken();
  Click("About");
  Click("Command1");
  expect_taken();
  Click(five);
  EXPECT_EQ(session.Ticket(), nullptr);
}

TEST_F(HubTest, TheMenuTimerRepeatsTheSameWritesSilently) {
  clock.Advance(4000);
  testing::Recorder recorder(hub);
  // Five periods of the menu timer. A write of the value a property already has notifies no one,
  // so an empty list means that no tick changed the hub.
  clock.Advance(4000 * 5);
  EXPECT_THAT(recorder.notices, IsEmpty());
}

TEST_F(HubTest, CompletionSwitchesTheHiddenHubToTheFinalView) {
  clock.Advance(4000);
  for (int k : {7, 1, 13, 2, 12, 3, 11, 4, 10, 5, 9, 6}) Take(k);
  // Twelve tickets are not enough, however often the watcher ticks in these 50 ms.
  clock.Advance(50);
  EXPECT_EQ(HubView(hub), kMenuView);
  Click(hub.TicketButton(8));  // the 13th, its window still open
  EXPECT_FALSE(hub.Visible(WindowModel::kWindow));
  clock.Advance(1);
  EXPECT_EQ(HubView(hub), kFinalView);
  // Timer2 repeats the menu's writes while it runs, so it has to be off in the final view.
  EXPECT_FALSE(TimerOn("Timer2"));
  Leave();
  EXPECT_EQ(HubView(hub), kFinalView);
}

// The 13th ticket left in the moment it was taken, before any watcher tick:
// the hub comes back in the final view, not in a grid of taken tickets.
TEST_F(HubTest, LeavingTheLastTicketAtOnceComesBackIntoTheFinalView) {
  // The clock is not advanced after the last ticket, so the final view must come from leaving it
  // and not from a tick.
  clock.Advance(4000);
  TakeAll();
  EXPECT_TRUE(hub.Visible(WindowModel::kWindow));
  EXPECT_EQ(HubView(hub), kFinalView);
}

TEST_F(HubTest, AboutAndHideInTheFinalViewReturnAfterOneWatcherPeriod) {
  ReachFinal();
  Click("About");
  EXPECT_EQ(HubView(hub), kAboutOverFinalView);
  // Ten watcher periods pass and About stays open over the final view.
  clock.Advance(10);
  EXPECT_EQ(HubView(hub), kAboutOverFinalView);
  Click("Command1");
  // Command1 shows the menu while Frame2 and Command99 are still up, so both sets are visible
  // until the watcher's next tick. The set is a copy, which leaves kMenuView as it was.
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
  // Runs from 5001 to 6001 ms, so the one-second results timers tick once more too, at 6000, and
  // must also change nothing.
  clock.Advance(1000);
  EXPECT_THAT(recorder.notices, IsEmpty());
}

TEST_F(HubTest, TheFinalWritesComeInTheirOrder) {
  clock.Advance(4000);
  for (int k : {7, 1, 13, 2, 12, 3, 11, 4, 10, 5, 9, 6}) Take(k);
  Click(hub.TicketButton(8));  // the 13th, its window still open
  // Starts after the click, so the button's own marking and the hub's hiding are not in the list.
  testing::Recorder recorder(hub);
  clock.Advance(1);  // the watcher's tick
  std::vector<std::string> expected = {"Form1.Shape1.Visible", "Form1.Label2.Visible",
                                       "Form1.Label3.Visible"};
  // The buttons are expected in the order of the table, not in the order the tickets were taken.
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
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // Brings a fresh run to the view under test. As a plain function pointer it accepts only lambdas
  // without captures, so all state comes through the argument.
  void (*reach)(HubRun&);
  const char* command;
};

class HubExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(HubExit, EndsTheRun) {
  HubRun fixture;
  GetParam().reach(fixture);
  EXPECT_FALSE(fixture.session.Ended());
  fixture.Click(GetParam().command);
  EXPECT_TRUE(fixture.session.Ended());
  // The run ended at once, without asking first.
  EXPECT_EQ(fixture.session.Question(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Views, HubExit,
    ::testing::Values(ExitCase{"Credits", [](HubRun&) {}, "end"},
                      ExitCase{"AboutBeforeMenu", [](HubRun& run) { run.Click("About"); }, "end"},
                      ExitCase{"Menu", [](HubRun& run) { run.clock.Advance(4000); }, "end"},
                      ExitCase{"Final", [](HubRun& run) { run.ReachFinal(); }, "end"},
                      ExitCase{"FinalButton", [](HubRun& run) { run.ReachFinal(); }, "Command99"},
                      ExitCase{"AboutOverFinal",
                               [](HubRun& run) {
                                 run.ReachFinal();
                                 run.Click("About");
                               },
                               "end"}),
    [](const auto& instance) { return std::string(instance.param.name); });

// With some tickets taken and some still to take, "Выход" asks first; the
// final view's "ВЫХОД" and "Выход" there end at once.
TEST_F(HubTest, ExitAsksOnlyWhileARunIsInProgress) {
  clock.Advance(4000);
  // One ticket of thirteen taken is what puts the run in progress.
  Take(1);
  Click("end");
  EXPECT_NE(session.Question(), nullptr);
  EXPECT_FALSE(session.Ended());
  testing::Click(session, "EndQuestion", "Command2");  // "Нет"
  // Ticket 1 is already taken, so its turn in TakeAll is a refused click and the other twelve
  // complete the set.
  ReachFinal();
  Click("end");
  EXPECT_EQ(session.Question(), nullptr);
  EXPECT_TRUE(session.Ended());
}

TEST_F(HubTest, ExitIsUnreachableWhileTheHubIsHidden) {
  clock.Advance(4000);
  Click(hub.TicketButton(1));
  // A ticket is taken, so on a visible hub this click would open the question. Neither a question
  // nor an end shows that it never reached the handler.
  Click("end");
  EXPECT_FALSE(session.Ended());
  EXPECT_EQ(session.Question(), nullptr);
}

TEST_F(HubTest, CloseRequestIsRefusedInEveryView) {
  // Asked in the credits, then in the menu and in the final view; the run must go on with the hub
  // still on screen.
  testing::RequestClose(session, kHubWindow.name);
  clock.Advance(4000);
  testing::RequestClose(session, kHubWindow.name);
  ReachFinal();
  testing::RequestClose(session, kHubWindow.name);
  EXPECT_FALSE(session.Ended());
  EXPECT_TRUE(hub.Visible(WindowModel::kWindow));
}

}  // namespace
}  // namespace quiz
