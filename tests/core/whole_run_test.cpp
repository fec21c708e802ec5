/*
 * Drives a Session from its start through its tickets and checks what the hub shows on the way and
 * at the end. Play does most of the work: it takes a ticket by its hub button, answers and leaves
 * it, checks the hub, then moves the clock on. Time passes only where the code calls Advance. The
 * count in played carries over from one Play to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hub_layout.h"
#include "core/palette.h"
#include "core/session.h"
#include "core/ticket.h"
#include "core/ticket_layout.h"
#include "test_support.h"
#include "tests/driver/script.h"
#include "tests/driver/virtual_clock.h"

namespace quiz {
namespace {

// A whole run driven by scripted clicks and the virtual clock only.
class WholeRun : public ::testing::Test {
 protected:
  WholeRun() {
    session.Start();
    clock.Advance(4000);
  }

  std::string HubCaption(std::string_view name) {
    return session.Hub().At(session.Hub().Id(name)).caption;
  }
  std::string HubText(std::string_view name) {
    return session.Hub().At(session.Hub().Id(name)).text;
  }

  // Plays ticket k with the given choices, checking the windows on the way.
  void Play(int k, const testing::Choices& choices) {
    const std::string_view window = TicketWindow(Ticket(k)).name;
    testing::Click(session, kHubWindow.name, HubTicketButton(k));
    // A failed ASSERT leaves only Play; the test that called it goes on with its next ticket.
    ASSERT_NE(testing::FindWindow(session, window), nullptr);
    EXPECT_EQ(session.Windows().size(), 2u);
    EXPECT_FALSE(session.Hub().Visible(WindowModel::kWindow));
    testing::AnswerTicket(session, k, choices, [this] { clock.Advance(7); });
    ++played;
    testing::LeaveTicket(session, k);
    EXPECT_EQ(testing::FindWindow(session, window), nullptr);
    EXPECT_EQ(session.Windows().size(), 1u);
    EXPECT_TRUE(session.Hub().Visible(WindowModel::kWindow));
    const ElementId button = session.Hub().TicketButton(k);
    EXPECT_FALSE(session.Hub().Enabled(button));
    EXPECT_EQ(session.Hub().At(button).back_color, palette::kRed);
    // The last ticket is told by the count and not by k, since the tests play in different orders.
    // After it the whole hub is compared, not just this button.
    if (played == 13) {
      EXPECT_EQ(testing::HubView(session.Hub()), testing::kFinalView);
    } else {
      EXPECT_TRUE(session.Hub().Visible(button));
    }
    // Comes after the checks, so they see the hub just as the ticket left it, before more time
    // passes.
    clock.Advance(300);
  }

  // Must be declared before clock, which is built from it.
  Session session;
  testing::VirtualClock clock{session};
  int played = 0;
};

using testing::kAllRight;
using testing::kAllWrong;

TEST_F(WholeRun, AllRightScoresThirtyNine) {
  for (int k = 1; k <= 13; ++k) Play(k, kAllRight);
  clock.Advance(1000);
  EXPECT_EQ(HubCaption("Label23"), "39");
  EXPECT_EQ(HubText("Text19"), "39");
}

TEST_F(WholeRun, AllWrongLeavesTheTotalEmptyAndEveryBoxZero) {
  for (int k = 13; k >= 1; --k) Play(k, kAllWrong);
  clock.Advance(1000);
  EXPECT_EQ(HubCaption("Label23"), "");
  EXPECT_EQ(HubText("Text19"), "");
  for (int k = 1; k <= 13; ++k) EXPECT_EQ(HubText("Text" + std::to_string(k)), "0") << k;
}

TEST_F(WholeRun, AMixedRunInShuffledOrderGivesTheSum) {
  const std::vector<std::pair<int, testing::Choices>> plays = {
      {9, {true, false, true}},   // 2
      {2, kAllRight},             // 3
      {13, kAllWrong},            // 0
      {1, {false, true, false}},  // 1
      {6, {true, false, false}},  // 1
      {11, kAllRight},            // 3
      {4, kAllWrong},             // 0
      {7, {false, false, true}},  // 1
      {12, kAllRight},            // 3
      {3, {true, true, false}},   // 2
      {10, kAllWrong},            // 0
      {5, kAllRight},             // 3
      {8, {false, true, true}},   // 2
  };
  for (const auto& [k, choices] : plays) Play(k, choices);
  clock.Advance(1000);
  // One point for each right answer: 2+3+0+1+1+3+0+1+3+2+0+3+2 = 21. A box goes by the ticket's
  // number, not by the order of play, so Text9 holds 2 although ticket 9 came first.
  EXPECT_EQ(HubCaption("Label23"), "21");
  EXPECT_EQ(HubText("Text9"), "2");
  EXPECT_EQ(HubText("Text13"), "0");
  EXPECT_EQ(HubText("Text5"), "3");
}

TEST_F(WholeRun, ExitEndsTheRunAndStopsTheClock) {
  Play(3, kAllRight);
  testing::Click(session, "Form1", "end");
  testing::Click(session, "EndQuestion", "Command1");
  EXPECT_TRUE(session.Ended());
  // Ticket 3 was answered all right, so the "0" in its box below is not its score.
  const auto now = clock.Now();
  clock.Advance(5000);
  EXPECT_EQ(clock.Now(), now);
  EXPECT_EQ(HubText("Text3"), "0");  // no text timer ran after the end
}

}  // namespace
}  // namespace quiz
