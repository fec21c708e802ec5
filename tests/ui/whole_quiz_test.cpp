// A whole run through the real widgets, on the test's clock.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "core/hub_layout.h"
#include "tests/ui/ui_harness.h"
#include "ui/units.h"

namespace quiz::ui::testing {
namespace {

// Per ticket, which of its three questions get the scoring answer: every
// count from 0 to 3 occurs, in different places.
constexpr std::array<std::array<bool, 3>, 13> kAnswers = {{
    {true, true, true},
    {false, false, false},
    {true, false, true},
    {false, true, false},
    {true, true, false},
    {false, false, true},
    {true, false, false},
    {false, true, true},
    {true, true, true},
    {false, false, false},
    {true, false, true},
    {false, true, true},
    {true, true, false},
}};

int Points(const std::array<bool, 3>& answers) {
  return static_cast<int>(answers[0]) + static_cast<int>(answers[1]) + static_cast<int>(answers[2]);
}

QString HubText(std::string_view element) {
  const auto* box = qobject_cast<QLineEdit*>(Widget(kHubWindow.name, element));
  return box == nullptr ? QStringLiteral("<no text box>") : box->text();
}

QString HubCaption(std::string_view element) {
  const auto* label = qobject_cast<QLabel*>(Widget(kHubWindow.name, element));
  return label == nullptr ? QStringLiteral("<no label>") : label->text();
}

using WholeQuizTest = QuizTest;

TEST_F(WholeQuizTest, EveryTicketTakenScoresTotalAndExits) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  int total = 0;
  for (int k = 1; k <= 13; ++k) {
    SCOPED_TRACE(::testing::Message() << "ticket " << k);
    ASSERT_NO_FATAL_FAILURE(PlayTicket(k, kAnswers[static_cast<std::size_t>(k - 1)]));
    total += Points(kAnswers[static_cast<std::size_t>(k - 1)]);
  }
  const QString expected = QString::number(total);

  // The completion watcher brings up the final view a millisecond after the
  // last click; within a second Timer21 writes the total, and the ticket
  // timers the rows of the results panel.
  Advance(1);
  const QWidget* command99 = Widget(kHubWindow.name, "Command99");
  ASSERT_NE(command99, nullptr);
  ASSERT_TRUE(command99->isVisible()) << "the final view did not appear";
  Advance(999);
  EXPECT_EQ(HubCaption("Label23"), expected);
  for (int k = 1; k <= 13; ++k) {
    const std::string box = "Text" + std::to_string(k);
    EXPECT_EQ(HubText(box), QString::number(Points(kAnswers[static_cast<std::size_t>(k - 1)])))
        << box;
  }
  EXPECT_EQ(HubText("Text19"), expected);
  EXPECT_TRUE(Widget(kHubWindow.name, "Frame2")->isVisible());
  EXPECT_FALSE(Widget(kHubWindow.name, "Frame1")->isVisible());
  ExpectMirrored();

  ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, "Command99"));
  EXPECT_EQ(ends_, 1);
  // Nothing reaches the model any more: no timer is armed, and a close
  // request does not end the run a second time.
  EXPECT_FALSE(desktop_.Timer().isActive());
  desktop_.WindowOf(session_.Hub())->close();
  EXPECT_EQ(ends_, 1);
}

// The windows of the toolkit that the widget layer made.
int LiveScreenWindows() { return static_cast<int>(QuizWindows().size()); }

TEST_F(WholeQuizTest, EachTicketLeavesOnlyTheHubBehind) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  for (int k = 1; k <= 13; ++k) {
    SCOPED_TRACE(::testing::Message() << "ticket " << k);
    ASSERT_NO_FATAL_FAILURE(PlayTicket(k, kAnswers[static_cast<std::size_t>(k - 1)]));
    // The ticket window is deleted once control is back in the event loop.
    EXPECT_TRUE(WaitFor([] { return LiveScreenWindows() == 1; }))
        << LiveScreenWindows() << " windows";
    EXPECT_EQ(session_.Windows().size(), 1u);
  }
}

TEST_F(WholeQuizTest, MenuExitEndsTheRun) {
  session_.Start();
  ASSERT_NO_FATAL_FAILURE(ChooseMenuItem("end"));
  EXPECT_EQ(ends_, 1);
  EXPECT_TRUE(session_.Ended());
}

}  // namespace
}  // namespace quiz::ui::testing
