// The widgets follow the models' values, and only their real changes.

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include "core/hub_layout.h"
#include "tests/driver/paint_counter.h"
#include "tests/driver/script.h"
#include "tests/ui/ui_harness.h"

namespace quiz::ui::testing {
namespace {

using MirrorTest = QuizTest;

TEST_F(MirrorTest, WidgetsEqualTheModelAfterEveryHandler) {
  after_click_ = [this] { ExpectMirrored(); };
  ExpectMirrored();  // built hidden, timers running
  session_.Start();
  ExpectMirrored();  // credits only
  ASSERT_NO_FATAL_FAILURE(ChooseMenuItem("About"));
  ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, "Command1"));  // the ticket grid
  ASSERT_NO_FATAL_FAILURE(PlayTicket(1, {true, false, true}));
  ASSERT_NO_FATAL_FAILURE(PlayTicket(4, {false, true, false}));

  // A ticket left in the middle through its close request.
  ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, HubTicketButton(2)));
  ASSERT_NO_FATAL_FAILURE(Click(TicketWindowName(2), quiz::testing::AnswerButton(2, 0, true)));
  TopLevel(TicketWindowName(2))->close();
  ExpectMirrored();

  // The "О программе" view and back, with taken tickets in the grid.
  ASSERT_NO_FATAL_FAILURE(ChooseMenuItem("About"));
  ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, "Command1"));

  // Within a second the ticket timers and Timer21 bring the results panel
  // up to date.
  Advance(1000);
  const auto* box = qobject_cast<QLineEdit*>(Widget(kHubWindow.name, "Text19"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), QLatin1String("4"));
  ExpectMirrored();
}

// Every tick delivered, none parked: the watcher ticks every millisecond.
class EveryTickTest : public QuizTest {
 protected:
  EveryTickTest() : QuizTest(TimerSchedule::Parking::kOff) {}
};

TEST_F(EveryTickTest, WatcherTicksInTheFinalViewPaintNothing) {
  // The whole quiz, the widgets equal to the models after every click.
  after_click_ = [this] { ExpectMirrored(); };
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  for (int k = 1; k <= 13; ++k) ASSERT_NO_FATAL_FAILURE(PlayTicket(k, {k % 2 == 0, true, false}));
  // Within a second the watcher turns the hub final and Timer21 writes the
  // total.
  Advance(1000);
  const auto* label23 = qobject_cast<QLabel*>(Widget(kHubWindow.name, "Label23"));
  ASSERT_NE(label23, nullptr);
  ASSERT_TRUE(label23->isVisible());
  ASSERT_EQ(label23->text(), QLatin1String("19"));

  WindowWidget* hub = desktop_.WindowOf(session_.Hub());
  quiz::testing::PaintCounter paints(*hub);
  hub->update();
  ASSERT_TRUE(WaitFor([&] { return paints.Count() > 0; })) << "the hub was never painted";
  const int painted = paints.Count();

  ASSERT_TRUE(session_.Hub().Enabled(session_.Hub().Id("Timer22")));
  // Four thousand watcher ticks, every other timer's tick up to the
  // slowest's next 4 s boundary, and any repaint that they asked for.
  Advance(4000);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(paints.Count(), painted);
}

}  // namespace
}  // namespace quiz::ui::testing
