// Keyboard-only play: the focus order, the initial focus and the keys that
// press a button.

#include <QApplication>
#include <QTest>

#include "core/hub_layout.h"
#include "tests/ui/ui_harness.h"
#include "ui/units.h"

namespace quiz::ui::testing {
namespace {

// "Form2.Command5" for the widget that has the keyboard focus.
std::string FocusName() {
  const QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) return "<none>";
  return (focus->window()->objectName() + QLatin1Char('.') + focus->objectName()).toStdString();
}

bool WaitForFocus(const std::string& name) {
  return WaitFor([&] { return FocusName() == name; });
}

struct InitialFocusCase {
  int ticket;
  std::string_view button;
};

class InitialFocusTest : public QuizTest, public ::testing::WithParamInterface<InitialFocusCase> {};

TEST_P(InitialFocusTest, NewTicketWindowFocusesItsFirstButtonInTabOrder) {
  const InitialFocusCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, HubTicketButton(c.ticket)));
  const std::string want = std::string(TicketWindowName(c.ticket)) + "." + std::string(c.button);
  EXPECT_TRUE(WaitForFocus(want)) << "focus on " << FocusName() << ", want " << want;
}

INSTANTIATE_TEST_SUITE_P(Tickets, InitialFocusTest,
                         ::testing::Values(InitialFocusCase{1, "Command2"},
                                           InitialFocusCase{2, "Command5"}),
                         [](const ::testing::TestParamInfo<InitialFocusCase>& info) {
                           return "Ticket" + std::to_string(info.param.ticket);
                         });

struct KeyStep {
  std::string_view focus;  // where the focus must be before the key
  Qt::Key key;
};

using KeyboardTest = QuizTest;

TEST_F(KeyboardTest, OneTicketPlayedWithTabSpaceAndReturn) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  // Ticket 1 scores Command5, Command7 and Command12; its tab order runs
  // Command1 .. Command13 by number.
  constexpr KeyStep kSteps[] = {
      {"Form1.Command2", Qt::Key_Return},  // hub button "1" opens ticket 1
      {"Form2.Command2", Qt::Key_Tab},    {"Form2.Command3", Qt::Key_Tab},
      {"Form2.Command4", Qt::Key_Tab},    {"Form2.Command5", Qt::Key_Space},
      {"Form2.Command6", Qt::Key_Tab},    {"Form2.Command7", Qt::Key_Return},
      {"Form2.Command10", Qt::Key_Tab},   {"Form2.Command11", Qt::Key_Tab},
      {"Form2.Command12", Qt::Key_Space}, {"Form2.Command1", Qt::Key_Return},
  };
  for (const KeyStep& step : kSteps) {
    ASSERT_TRUE(WaitForFocus(std::string(step.focus)))
        << "focus on " << FocusName() << ", want " << step.focus;
    QTest::keyClick(QApplication::focusWidget(), step.key);
  }
  EXPECT_EQ(session_.Ticket(), nullptr);
  EXPECT_EQ(session_.Ledger().TicketText(1), "3");
  EXPECT_NE(TopLevel(kHubWindow.name), nullptr);
}

}  // namespace
}  // namespace quiz::ui::testing
