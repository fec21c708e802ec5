// Input that was not meant as a click does not answer or end anything: a
// held key's auto-repeats, and the second click of a double click on the
// buttons that have just appeared under the pointer.

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QTest>

#include "core/hub_layout.h"
#include "tests/ui/ui_harness.h"
#include "ui/units.h"

namespace quiz::ui::testing {
namespace {

void SendKey(QEvent::Type type, Qt::Key key, bool auto_repeat) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QKeyEvent event(type, key, Qt::NoModifier, QString(), auto_repeat);
  QApplication::sendEvent(focus, &event);
}

// A key held down: one press, then the auto-repeats (release and press
// pairs, as X11 delivers them), each to whatever has the focus by then,
// then the real release.
void HoldKey(Qt::Key key, int repeats) {
  ASSERT_NO_FATAL_FAILURE(SendKey(QEvent::KeyPress, key, false));
  for (int i = 0; i < repeats; ++i) {
    // The focus follows a window that the first press may have opened.
    ASSERT_TRUE(WaitFor([] { return QApplication::focusWidget() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(SendKey(QEvent::KeyRelease, key, true));
    ASSERT_NO_FATAL_FAILURE(SendKey(QEvent::KeyPress, key, true));
  }
  ASSERT_NO_FATAL_FAILURE(SendKey(QEvent::KeyRelease, key, false));
}

class HeldKeyTest : public QuizTest, public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(HeldKeyTest, AHeldKeyPressesTheFocusedButtonOnce) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  QWidget* one = Button(kHubWindow.name, HubTicketButton(1));
  one->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(WaitFor([&] { return one->hasFocus(); }));

  ASSERT_NO_FATAL_FAILURE(HoldKey(GetParam(), 40));

  ASSERT_NE(session_.Ticket(), nullptr) << "the first press did not open ticket 1";
  EXPECT_EQ(session_.Ticket()->Number(), 1);
  EXPECT_EQ(session_.Ticket()->Stage(), TicketStage::Question1) << "a repeat answered a question";
  EXPECT_EQ(session_.Ledger().TotalText(), "");
  EXPECT_EQ(ends_, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, HeldKeyTest,
                         ::testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space),
                         [](const ::testing::TestParamInfo<Qt::Key>& info) {
                           switch (info.param) {
                             case Qt::Key_Return:
                               return std::string("Return");
                             case Qt::Key_Enter:
                               return std::string("Enter");
                             default:
                               return std::string("Space");
                           }
                         });

// After a key was held, a new press of it is a click again.
TEST_F(HeldKeyTest, ANewPressAfterARepeatClicks) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, HubTicketButton(1)));
  ASSERT_TRUE(WaitFor([] { return QApplication::focusWidget() != nullptr; }));
  ASSERT_NO_FATAL_FAILURE(SendKey(QEvent::KeyPress, Qt::Key_Return, true));
  EXPECT_EQ(session_.Ticket()->Stage(), TicketStage::Question1);
  ASSERT_NO_FATAL_FAILURE(SendKey(QEvent::KeyPress, Qt::Key_Return, false));
  EXPECT_EQ(session_.Ticket()->Stage(), TicketStage::Question2);
}

struct SecondClickCase {
  const char* name;
  int after_ms;  // after the first click, which made the target appear
  bool clicks;
};

class SecondClickTest : public QuizTest, public ::testing::WithParamInterface<SecondClickCase> {
 protected:
  void SetUp() override {
    QuizTest::SetUp();
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(400);
  }
};

// The first click answers question 1; the second lands on the answer of
// question 2 that has just appeared in the same cell.
TEST_P(SecondClickTest, OnlyAClickOutsideTheDoubleClickIntervalAnswers) {
  const SecondClickCase& c = GetParam();
  const TicketContent& ticket = Ticket(1);
  const AnswerContent& first = ticket.questions[0].answers[0];
  const AnswerContent* second = nullptr;
  for (const AnswerContent& answer : ticket.questions[1].answers) {
    if (answer.cell == first.cell) second = &answer;
  }
  ASSERT_NE(second, nullptr);
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, HubTicketButton(1)));
  ASSERT_NO_FATAL_FAILURE(Click(TicketWindowName(1), first.button));

  Advance(c.after_ms);
  CaptionButton* target = Button(TicketWindowName(1), second->button);
  ASSERT_NE(target, nullptr);
  ASSERT_TRUE(target->isVisible());
  QTest::mouseClick(target, Qt::LeftButton);

  EXPECT_EQ(session_.Ticket()->Stage(),
            c.clicks ? TicketStage::Question3 : TicketStage::Question2);
}

INSTANTIATE_TEST_SUITE_P(
    Delays, SecondClickTest,
    ::testing::Values(SecondClickCase{"After1ms", 1, false},
                      SecondClickCase{"After120ms", 120, false},
                      SecondClickCase{"After399ms", 399, false},
                      SecondClickCase{"After400ms", 400, true},
                      SecondClickCase{"After1000ms", 1000, true}),
    [](const ::testing::TestParamInfo<SecondClickCase>& info) { return info.param.name; });

// Returning to the hub shows its buttons anew: the second click of a double
// click on "Результаты" does not take the ticket that lies beneath.
TEST_F(SecondClickTest, TheHubDoesNotTakeTheSecondClickOfTheResultsButton) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  ASSERT_NO_FATAL_FAILURE(PlayTicket(1, {false, false, false}));
  Advance(120);
  QTest::mouseClick(Button(kHubWindow.name, HubTicketButton(2)), Qt::LeftButton);
  EXPECT_EQ(session_.Ticket(), nullptr);
}

}  // namespace
}  // namespace quiz::ui::testing
