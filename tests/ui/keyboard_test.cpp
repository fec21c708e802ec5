// Keyboard-only play: the focus order, the initial focus and the keys that
// press a button.

#include <QApplication>
#include <QTest>
#include <algorithm>

#include "core/hub_layout.h"
#include "tests/driver/script.h"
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

// The visible buttons of a window as a reader sees them on screen: row by
// row, left to right, by where the widgets are.
std::vector<std::string> ReadingOrder(const QWidget& window) {
  std::vector<const CaptionButton*> buttons;
  for (const CaptionButton* button : window.findChildren<CaptionButton*>()) {
    if (button->isVisible()) buttons.push_back(button);
  }
  const auto place = [&](const CaptionButton* b) {
    const QPoint at = b->mapTo(&window, QPoint());
    return std::pair(at.y(), at.x());
  };
  std::ranges::sort(buttons, [&](auto* a, auto* b) { return place(a) < place(b); });
  std::vector<std::string> names;
  for (const CaptionButton* b : buttons) {
    names.push_back((window.objectName() + QLatin1Char('.') + b->objectName()).toStdString());
  }
  return names;
}

class TicketFocusTest : public QuizTest, public ::testing::WithParamInterface<int> {};

// In every question of every ticket the focus starts on the top-left answer
// and Tab visits the answers in reading order, then comes round again;
// Shift+Tab goes back. Return on the first focus scores exactly when the
// top-left cell holds the scoring answer: the order gives nothing away.
TEST_P(TicketFocusTest, FocusFollowsTheScreenInEveryQuestion) {
  const int k = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenTicket(k));
  const QWidget* window = TopLevel(TicketWindowName(k));
  ASSERT_NE(window, nullptr);
  int points = 0;
  for (std::size_t q = 0; q < 3; ++q) {
    const std::vector<std::string> order = ReadingOrder(*window);
    ASSERT_EQ(order.size(), 4U) << "question " << q + 1;
    ASSERT_TRUE(WaitForFocus(order[0])) << "question " << q + 1 << ": focus on " << FocusName();
    for (std::size_t i = 1; i <= order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      EXPECT_EQ(FocusName(), order[i % order.size()]) << "question " << q + 1 << ", Tab " << i;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusName(), order.back()) << "question " << q + 1 << ", Shift+Tab";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

    const std::string before = session_.Ledger().TicketText(k);
    const bool scores =
        order[0].ends_with("." + std::string(quiz::testing::AnswerButton(k, q, true)));
    Advance(1000);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    points += scores ? 1 : 0;
    EXPECT_EQ(session_.Ledger().TicketText(k), std::to_string(points)) << "question " << q + 1;
  }
  const std::string results =
      std::string(TicketWindowName(k)) + "." + std::string(Ticket(k).results_button);
  EXPECT_TRUE(WaitForFocus(results)) << "focus on " << FocusName();
}

INSTANTIATE_TEST_SUITE_P(Tickets, TicketFocusTest, ::testing::Range(1, 14));

struct KeyStep {
  std::string_view focus;  // where the focus must be before the key
  Qt::Key key;
};

using KeyboardTest = QuizTest;

TEST_F(KeyboardTest, OneTicketPlayedWithTabSpaceAndReturn) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  // Ticket 1 scores Command5 (bottom left), Command7 (top right) and
  // Command12 (top left).
  constexpr KeyStep kSteps[] = {
      {"Form1.Command2", Qt::Key_Return},  // hub button "1" opens ticket 1
      {"Form2.Command3", Qt::Key_Tab},    {"Form2.Command4", Qt::Key_Tab},
      {"Form2.Command5", Qt::Key_Space},  {"Form2.Command8", Qt::Key_Tab},
      {"Form2.Command7", Qt::Key_Return}, {"Form2.Command12", Qt::Key_Space},
      {"Form2.Command1", Qt::Key_Return},
  };
  for (const KeyStep& step : kSteps) {
    ASSERT_TRUE(WaitForFocus(std::string(step.focus)))
        << "focus on " << FocusName() << ", want " << step.focus;
    Advance(1000);
    QTest::keyClick(QApplication::focusWidget(), step.key);
  }
  EXPECT_EQ(session_.Ticket(), nullptr);
  EXPECT_EQ(session_.Ledger().TicketText(1), "3");
  EXPECT_NE(TopLevel(kHubWindow.name), nullptr);
}

}  // namespace
}  // namespace quiz::ui::testing
