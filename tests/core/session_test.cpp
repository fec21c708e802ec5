// The session as the one entrance for input and time, with parked timers.
#include "core/session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hub_layout.h"
#include "test_support.h"
#include "tests/driver/script.h"
#include "tests/driver/virtual_clock.h"

namespace quiz {
namespace {

using ::testing::ElementsAre;
using testing::HubView;
using ::testing::IsEmpty;
using testing::kAllRight;
using testing::kAllWrong;
using testing::SessionLog;

// A session started as at start-up, driven by scripted clicks and the
// virtual clock.
struct SessionRun {
  SessionRun() { session.Start(); }

  const Form1& Hub() { return session.Hub(); }
  void Click(std::string_view window, std::string_view element) {
    testing::Click(session, window, element);
  }
  std::string Text(std::string_view name) { return Hub().At(Hub().Id(name)).text; }
  // Takes ticket k from the grid and answers it; the window stays open.
  void Answer(int k, const testing::Choices& choices) {
    Click("Form1", HubTicketButton(k));
    testing::AnswerTicket(session, k, choices);
  }
  // Long enough for every timer to have ticked once more without a change.
  void Rest() {
    clock.Advance(10000);
    ASSERT_EQ(session.NextDue(), std::nullopt) << "still due at t = " << clock.Now();
  }

  Session session;
  testing::VirtualClock clock{session};
};

class SessionTest : public ::testing::Test, public SessionRun {};

TEST_F(SessionTest, NoInputOrTimeReachesAModelOnceTheRunHasEnded) {
  clock.Advance(4000);
  SessionLog log(session);
  Click("Form1", "end");
  ASSERT_TRUE(session.Ended());
  EXPECT_THAT(log.events, ElementsAre("ended", "settled"));

  testing::Recorder recorder(Hub());
  const std::int64_t now = session.Now();
  session.Start();
  session.Click(Hub(), Hub().TicketButton(1), now + 10);
  session.Click(Hub(), Hub().Id("About"), now + 20);
  session.Click(Hub(), Hub().Id("end"), now + 30);
  session.RequestClose(Hub(), now + 40);
  session.AdvanceTo(now + 60000);
  session.RunUntil(now + 70000);
  EXPECT_THAT(recorder.notices, IsEmpty());
  EXPECT_THAT(log.events, ElementsAre("ended", "settled"));
  EXPECT_EQ(session.Now(), now);
  EXPECT_EQ(session.NextDue(), std::nullopt);
  EXPECT_EQ(session.Windows().size(), 1u);
}

// Observers hear of a window in the order of the handler's writes: a ticket
// window opens after the hub has hidden, and goes before the hub comes back.
// Each entrance settles once.
TEST_F(SessionTest, ObserversHearOfWindowsWhenTheHandlerAsks) {
  clock.Advance(4000);
  SessionLog log(session);
  Click("Form1", HubTicketButton(1));
  EXPECT_THAT(log.events, ElementsAre("opened Form2, hidden, hub hidden", "settled"));
  log.events.clear();
  testing::AnswerTicket(session, 1, kAllRight);
  testing::LeaveTicket(session, 1);
  EXPECT_THAT(log.events, ElementsAre("settled", "settled", "settled",
                                      "destroyed Form2, hub hidden", "settled"));
  EXPECT_EQ(session.Ticket(), nullptr);
  EXPECT_EQ(testing::FindWindow(session, "Form2"), nullptr);
}

// One click, at a later moment than the last: the ticks due by then run
// first, at their own moment's order, and the session settles once.
TEST_F(SessionTest, AnInputRunsTheTicksDueByItsMomentFirstAndSettlesOnce) {
  clock.Advance(4000);
  testing::PlayTicket(session, 4, kAllRight);
  SessionLog log(session);
  testing::Recorder writes(Hub());
  session.Click(Hub(), Hub().Id("About"), 5500);
  EXPECT_EQ(session.Now(), 5500);
  EXPECT_THAT(log.events, ElementsAre("settled"));
  ASSERT_GE(writes.notices.size(), 4u);
  // The results timers wrote the points at 5000, then the click hid the grid.
  EXPECT_THAT(std::vector(writes.notices.begin(), writes.notices.begin() + 4),
              ElementsAre("Form1.Text4.Text", "Form1.Text19.Text", "Form1.Label23.Caption",
                          "Form1.Shape1.Visible"));
}

// "Выход" in the middle of a run asks first; each way of answering it, and
// what the hub may take meanwhile.
struct EndAnswerCase {
  const char* name;
  void (*answer)(Session&);
  bool ends;
};

void PrintTo(const EndAnswerCase& c, std::ostream* out) { *out << c.name; }

class SessionEndQuestion : public SessionTest,
                           public ::testing::WithParamInterface<EndAnswerCase> {};

TEST_P(SessionEndQuestion, ExitInTheMiddleOfARunAsksFirst) {
  clock.Advance(4000);
  testing::PlayTicket(session, 2, kAllRight);
  SessionLog log(session);
  Click("Form1", "end");
  ASSERT_NE(session.Question(), nullptr);
  EXPECT_FALSE(session.Ended());
  EXPECT_THAT(log.events, ElementsAre("opened EndQuestion, hidden, hub shown", "settled"));

  // The hub takes no input while the question is open; its timers go on.
  Click("Form1", HubTicketButton(5));
  Click("Form1", "end");
  testing::RequestClose(session, "Form1");
  EXPECT_EQ(session.Ticket(), nullptr);
  clock.Advance(1000);
  EXPECT_EQ(Text("Text2"), "3");

  log.events.clear();
  GetParam().answer(session);
  EXPECT_EQ(session.Ended(), GetParam().ends);
  if (!GetParam().ends) {
    EXPECT_EQ(session.Question(), nullptr);
    EXPECT_THAT(log.events, ElementsAre("destroyed EndQuestion, hub shown", "settled"));
    // The run goes on where it was.
    Click("Form1", HubTicketButton(5));
    EXPECT_NE(session.Ticket(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SessionEndQuestion,
    ::testing::Values(
        EndAnswerCase{"Yes", [](Session& s) { testing::Click(s, "EndQuestion", "Command1"); },
                      true},
        EndAnswerCase{"No", [](Session& s) { testing::Click(s, "EndQuestion", "Command2"); },
                      false},
        EndAnswerCase{"Closed", [](Session& s) { testing::RequestClose(s, "EndQuestion"); },
                      false}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(SessionTest, ExitBeforeAnyTicketEndsAtOnce) {
  clock.Advance(4000);
  Click("Form1", "end");
  EXPECT_EQ(session.Question(), nullptr);
  EXPECT_TRUE(session.Ended());
}

TEST_F(SessionTest, TheMenuViewComesAtFourSeconds) {
  clock.Advance(3999);
  EXPECT_EQ(HubView(Hub()), testing::kCreditsView);
  clock.Advance(1);
  EXPECT_EQ(HubView(Hub()), testing::kMenuView);
}

// The hub's timers in each view without input: every one of them ticks
// once more, changes nothing and parks.
struct RestCase {
  const char* name;
  void (*reach)(SessionRun&);
};

void PrintTo(const RestCase& c, std::ostream* out) { *out << c.name; }

class SessionRestTest : public SessionTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(SessionRestTest, NothingIsDueOnceEveryTimerHasTickedWithoutAChange) {
  GetParam().reach(*this);
  ASSERT_NO_FATAL_FAILURE(Rest());
  // Time goes on with nothing to run.
  clock.Advance(60000);
  EXPECT_EQ(session.NextDue(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Views, SessionRestTest,
    ::testing::Values(RestCase{"Menu", [](SessionRun&) {}},
                      RestCase{"AboutBeforeTheMenu",
                               [](SessionRun& run) { run.Click("Form1", "About"); }},
                      RestCase{"TicketOpen",
                               [](SessionRun& run) {
                                 run.clock.Advance(4000);
                                 run.Answer(3, {true, false, false});
                               }},
                      RestCase{"Final",
                               [](SessionRun& run) {
                                 run.clock.Advance(4000);
                                 testing::PlayAllTickets(run.session, kAllRight);
                               }}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(SessionTest, TheWatcherTurnsTheHubFinalOneMillisecondAfterThe13thTicketIsTaken) {
  clock.Advance(4000);
  for (int k = 1; k <= 12; ++k) testing::PlayTicket(session, k, kAllRight);
  ASSERT_NO_FATAL_FAILURE(Rest());
  Click("Form1", HubTicketButton(13));
  EXPECT_EQ(session.NextDue(), session.Now() + 1);
  clock.Advance(1);
  EXPECT_EQ(HubView(Hub()), testing::kFinalView);
  EXPECT_FALSE(Hub().Visible(WindowModel::kWindow));
}

TEST_F(SessionTest, HideInTheFinalViewIsUndoneOneWatcherPeriodLater) {
  clock.Advance(4000);
  testing::PlayAllTickets(session, kAllRight);
  ASSERT_NO_FATAL_FAILURE(Rest());
  Click("Form1", "About");
  EXPECT_EQ(HubView(Hub()), testing::kAboutOverFinalView);
  ASSERT_NO_FATAL_FAILURE(Rest());
  Click("Form1", "Command1");
  std::set<std::string> menu_over_final = testing::kMenuView;
  menu_over_final.insert({"Frame2", "Command99"});
  EXPECT_EQ(HubView(Hub()), menu_over_final);
  clock.Advance(1);
  EXPECT_EQ(HubView(Hub()), testing::kFinalView);
}

TEST_F(SessionTest, APointReachesTheResultsBoxesWithinASecond) {
  clock.Advance(4000);
  Answer(6, kAllWrong);
  ASSERT_NO_FATAL_FAILURE(Rest());
  EXPECT_EQ(Text("Text6"), "0");
  testing::LeaveTicket(session, 6);
  Answer(4, {true, false, false});  // the point, at some moment within a second
  clock.Advance(1000);
  EXPECT_EQ(Text("Text4"), "1");
  EXPECT_EQ(Text("Text19"), "1");
  EXPECT_EQ(Hub().At(Hub().Id("Label23")).caption, "1");
}

}  // namespace
}  // namespace quiz
