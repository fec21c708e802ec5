// The final view's total is the ledger's from its first moment, wherever
// the last answer and the last "Результаты" fall in the second of the
// hub's results timers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hub_layout.h"
#include "core/session.h"
#include "test_support.h"
#include "tests/driver/script.h"

namespace quiz {
namespace {

// Whenever the hub is on screen with its final panel, after every write,
// the panel's total and the ledger's.
class FinalPanelWatch final : public WindowObserver {
 public:
  explicit FinalPanelWatch(const Session& session) : session_(session) {
    session_.Hub().AddObserver(this);
  }
  ~FinalPanelWatch() { session_.Hub().RemoveObserver(this); }
  FinalPanelWatch(const FinalPanelWatch&) = delete;
  FinalPanelWatch& operator=(const FinalPanelWatch&) = delete;

  void Changed(const WindowModel& hub, ElementId, Property) override {
    if (!hub.Visible(WindowModel::kWindow) || !hub.Visible(hub.Id("Frame2"))) return;
    seen.push_back(hub.At(hub.Id("Label23")).caption + " of " + session_.Ledger().TotalText());
  }
  std::vector<std::string> seen;

 private:
  const Session& session_;
};

struct FinalCase {
  const char* name;
  int answer_at;   // the last answer, ms after a tick of the results timers
  int results_at;  // the last "Результаты", ms after the same tick
};

void PrintTo(const FinalCase& c, std::ostream* out) { *out << c.name; }

class FinalTotal : public ::testing::TestWithParam<FinalCase> {};

TEST_P(FinalTotal, TheFinalViewShowsTheLedgersTotalFromItsFirstMoment) {
  const FinalCase& c = GetParam();
  Session session;
  session.Start();
  session.RunUntil(4000);
  for (int k = 1; k < kTicketCount; ++k) {
    testing::PlayTicket(session, k, testing::kAllRight);
    session.RunUntil(session.Now() + 137);
  }
  const int k = kTicketCount;
  testing::Click(session, kHubWindow.name, HubTicketButton(k));
  session.RunUntil(session.Now() + 300);
  testing::Click(session, Ticket(k).window, testing::AnswerButton(k, 0, true));
  testing::Click(session, Ticket(k).window, testing::AnswerButton(k, 1, true));
  // The results timers tick on every whole second since the run began.
  const std::int64_t tick = (session.Now() / 1000 + 2) * 1000;
  session.RunUntil(tick + c.answer_at);
  testing::Click(session, Ticket(k).window, testing::AnswerButton(k, 2, true));
  session.RunUntil(tick + c.results_at);
  const WindowModel& hub = session.Hub();
  FinalPanelWatch watch(session);
  testing::LeaveTicket(session, k);

  ASSERT_EQ(session.Ticket(), nullptr);
  EXPECT_TRUE(hub.Visible(WindowModel::kWindow));
  EXPECT_EQ(testing::HubView(hub), testing::kFinalView);
  EXPECT_EQ(hub.At(hub.Id("Label23")).caption, "39");
  EXPECT_FALSE(watch.seen.empty());
  for (const std::string& seen : watch.seen) EXPECT_EQ(seen, "39 of 39");
  session.RunUntil(session.Now() + 2000);
  EXPECT_EQ(hub.At(hub.Id("Label23")).caption, "39");
}

INSTANTIATE_TEST_SUITE_P(
    AcrossTheSecond, FinalTotal,
    ::testing::Values(FinalCase{"BothAtTheTick", 0, 0}, FinalCase{"BothJustAfterTheTick", 1, 1},
                      FinalCase{"ResultsOneMsAfterTheAnswer", 1, 2},
                      FinalCase{"ResultsAQuarterLater", 1, 250},
                      FinalCase{"ResultsHalfASecondLater", 1, 500},
                      FinalCase{"ResultsJustBeforeTheNextTick", 1, 999},
                      FinalCase{"ResultsAtTheNextTick", 1, 1000},
                      FinalCase{"ResultsJustAfterTheNextTick", 1, 1001},
                      FinalCase{"AnswerAtMidSecondResultsBeforeTheTick", 500, 999},
                      FinalCase{"BothJustBeforeTheNextTick", 999, 999}),
    [](const ::testing::TestParamInfo<FinalCase>& instance) { return instance.param.name; });

}  // namespace
}  // namespace quiz
