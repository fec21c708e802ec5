// The answers of a question as a screen reader walks them, object by
// object: in the reading order of their cells, as Tab takes them, never in
// the order of their buttons (which would give the scoring answer the same
// place in every ticket).

#include <QAccessible>
#include <algorithm>

#include "core/ticket_layout.h"
#include "tests/driver/script.h"
#include "tests/ui/ui_harness.h"
#include "ui/units.h"

namespace quiz::ui::testing {
namespace {

class AnswerOrderTest : public QuizTest, public ::testing::WithParamInterface<int> {};

TEST_P(AnswerOrderTest, AReaderMeetsTheAnswersInTheReadingOrderOfTheirCells) {
  const int k = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenTicket(k));
  const QWidget* window = TopLevel(TicketWindowName(k));
  ASSERT_NE(window, nullptr);
  for (std::size_t q = 0; q < kQuestionsPerTicket; ++q) {
    SCOPED_TRACE("question " + std::to_string(q + 1));
    auto* group =
        window->findChild<QWidget*>(ToQString(kQuestionLabels[q]) + QStringLiteral("Group"));
    ASSERT_NE(group, nullptr);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(group);
    ASSERT_NE(reader, nullptr);
    std::vector<const QWidget*> walked;
    for (int i = 0; i < reader->childCount(); ++i) {
      QAccessibleInterface* child = reader->child(i);
      ASSERT_NE(child, nullptr);
      EXPECT_EQ(child->role(), QAccessible::Button);
      walked.push_back(qobject_cast<const QWidget*>(child->object()));
    }
    ASSERT_EQ(walked.size(), kAnswersPerQuestion);
    // Row by row, left to right, by where the widgets are on screen.
    std::vector<const QWidget*> reading = walked;
    const auto place = [&](const QWidget* w) {
      const QPoint at = w->mapTo(window, QPoint());
      return std::pair(at.y(), at.x());
    };
    std::ranges::sort(reading, [&](auto* a, auto* b) { return place(a) < place(b); });
    EXPECT_EQ(walked, reading);
    ASSERT_NO_FATAL_FAILURE(Click(TicketWindowName(k), quiz::testing::AnswerButton(k, q, false)));
  }
}

INSTANTIATE_TEST_SUITE_P(Tickets, AnswerOrderTest, ::testing::Range(1, 14),
                         [](const auto& instance) {
                           return "Ticket" + std::to_string(instance.param);
                         });

}  // namespace
}  // namespace quiz::ui::testing
