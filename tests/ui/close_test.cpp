// Close requests from the desktop go to the models.

#include <QPointer>

#include "core/hub_layout.h"
#include "tests/driver/script.h"
#include "tests/ui/ui_harness.h"

namespace quiz::ui::testing {
namespace {

using CloseTest = QuizTest;

TEST_F(CloseTest, ClosingTheHubIsRefused) {
  session_.Start();
  EXPECT_FALSE(TopLevel(kHubWindow.name)->close()) << "in the credits view";
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  QWidget* hub = TopLevel(kHubWindow.name);
  EXPECT_FALSE(hub->close()) << "in the menu view";
  EXPECT_TRUE(hub->isVisible());
  EXPECT_EQ(ends_, 0);
  EXPECT_FALSE(session_.Ended());
}

// Alt+F4 pressed twice: the first closes the ticket, the second reaches the
// hub that has just come back, and is refused.
TEST_F(CloseTest, ASecondCloseAfterATicketLeavesTheHubOpen) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, HubTicketButton(1)));
  TopLevel(TicketWindowName(1))->close();
  QWidget* hub = TopLevel(kHubWindow.name);
  ASSERT_NE(hub, nullptr) << "the hub did not come back";
  hub->close();
  EXPECT_TRUE(hub->isVisible());
  EXPECT_FALSE(session_.Ended());
  ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, HubTicketButton(2)));
  EXPECT_NE(TopLevel(TicketWindowName(2)), nullptr) << "the run did not go on";
}

// Closing a ticket window after some questions: the window goes, the hub
// comes back, and only the answers given count.
class TicketCloseTest : public QuizTest, public ::testing::WithParamInterface<int> {};

TEST_P(TicketCloseTest, WindowGoesHubReturnsNothingMoreScored) {
  const int answered = GetParam();
  const int k = 3;
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, HubTicketButton(k)));
  for (int q = 0; q < answered; ++q) {
    ASSERT_NO_FATAL_FAILURE(Click(
        TicketWindowName(k), quiz::testing::AnswerButton(k, static_cast<std::size_t>(q), true)));
  }
  ASSERT_EQ(static_cast<int>(session_.Ticket()->Answered()), answered);

  QPointer<QWidget> window = TopLevel(TicketWindowName(k));
  ASSERT_FALSE(window.isNull());
  window->close();

  EXPECT_EQ(session_.Ticket(), nullptr);
  EXPECT_NE(TopLevel(kHubWindow.name), nullptr) << "the hub did not come back";
  EXPECT_EQ(TopLevel(TicketWindowName(k)), nullptr);
  EXPECT_EQ(session_.Ledger().TicketText(k), std::to_string(answered));
  EXPECT_EQ(ends_, 0);
  EXPECT_TRUE(WaitFor([&] { return window.isNull(); })) << "the closed window was not deleted";
}

INSTANTIATE_TEST_SUITE_P(Stages, TicketCloseTest, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& instance) {
                           return "Answered" + std::to_string(instance.param);
                         });

}  // namespace
}  // namespace quiz::ui::testing
