// When the hub tells a screen reader how a ticket went: only once the focus
// is back in the hub, never while another window of the run has it.

#include <QApplication>
#include <QCoreApplication>

#include "core/end_question.h"
#include "core/hub_layout.h"
#include "core/progress_notice.h"
#include "tests/driver/script.h"
#include "tests/ui/ui_harness.h"
#include "ui/reader_notice.h"
#include "ui/units.h"

namespace quiz::ui::testing {
namespace {

bool FocusIn(std::string_view window) {
  const QWidget* focus = QApplication::focusWidget();
  return focus != nullptr && focus->window()->objectName() == ToQString(window);
}

using ProgressAnnouncerTest = QuizTest;

// Ticket 1 left after one right answer, in the moment that answer scored:
// the results box shows the point only at the hub's next tick, which falls
// while "Выход" asks its question. The notice waits for "Нет".
TEST_F(ProgressAnnouncerTest, ANoticeDueWhileTheExitQuestionHasTheFocusWaitsForTheHub) {
  ASSERT_NO_FATAL_FAILURE(OpenTicket(1));
  ASSERT_NO_FATAL_FAILURE(Click(TicketWindowName(1), quiz::testing::AnswerButton(1, 0, true)));
  LeaveTicket();
  const auto* notice = TopLevel(kHubWindow.name)->findChild<ReaderNotice*>();
  ASSERT_NE(notice, nullptr);
  ASSERT_NO_FATAL_FAILURE(ChooseMenuItem("end"));
  ASSERT_TRUE(WaitFor([] { return FocusIn(kEndQuestionWindow.name); }));

  Advance(1000);
  ASSERT_EQ(session_.Hub().At(session_.Hub().Id(kHubResults[0].box)).text, "1");
  // What the tick set off, the announcement queued behind its focus event
  // included, has run.
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(notice->isVisible())
      << "said under the question: " << notice->accessibleName().toStdString();

  ASSERT_NO_FATAL_FAILURE(Click(kEndQuestionWindow.name, "Command2"));
  const QString text = ToQString(ProgressNotice::Text(1, "1", 12, 2));
  EXPECT_TRUE(WaitFor([&] { return notice->isVisible() && notice->accessibleName() == text; }))
      << "the hub said " << notice->accessibleName().toStdString();
}

}  // namespace
}  // namespace quiz::ui::testing
