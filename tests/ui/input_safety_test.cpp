// Input that was not meant as a click does not answer or end anything: a
// held key's repeats, and the second click or key tap of a double one on
// the buttons that have just appeared under the pointer or the focus.

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>

#include "core/hub_layout.h"
#include "tests/driver/script.h"
#include "tests/ui/ui_harness.h"
#include "ui/units.h"

namespace quiz::ui::testing {
namespace {

void SendKey(QEvent::Type type, Qt::Key key, bool auto_repeat, quint64 timestamp) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QKeyEvent event(type, key, Qt::NoModifier, QString(), auto_repeat);
  event.setTimestamp(timestamp);
  QApplication::sendEvent(focus, &event);
}

// How the repeats of a held key reach the program.
enum class Repeats {
  // Release and press pairs that the toolkit marked as repeats.
  kMarked,
  // The same pairs, one timestamp each, unmarked: under X11 the toolkit
  // marks a pair only when both are queued when it looks.
  kUnmarkedPairs,
  // Presses alone, no release between them (detectable auto-repeat).
  kPressesOnly,
};

struct HoldCase {
  const char* name;
  Qt::Key key;
  Repeats repeats;
};

void PrintTo(const HoldCase& c, std::ostream* out) { *out << c.name; }

class HeldKeyTest : public QuizTest, public ::testing::WithParamInterface<HoldCase> {
 protected:
  // A key held down: one press, then a repeat every 40 ms for a while, each
  // to whatever has the focus by then, then the real release. The clock
  // runs with the event times, so the repeats go on long after any button
  // appeared.
  void Hold(Qt::Key key, Repeats repeats) {
    quint64 at = 1000 + static_cast<quint64>(now_ms_);
    ASSERT_NO_FATAL_FAILURE(SendKey(QEvent::KeyPress, key, false, at));
    const bool marked = repeats == Repeats::kMarked;
    for (int i = 0; i < 40; ++i) {
      at += 40;
      Advance(40);
      // The focus follows a window that the first press may have opened.
      ASSERT_TRUE(WaitFor([] { return QApplication::focusWidget() != nullptr; }));
      if (repeats != Repeats::kPressesOnly) {
        ASSERT_NO_FATAL_FAILURE(SendKey(QEvent::KeyRelease, key, marked, at));
      }
      ASSERT_NO_FATAL_FAILURE(SendKey(QEvent::KeyPress, key, marked, at));
    }
    ASSERT_NO_FATAL_FAILURE(SendKey(QEvent::KeyRelease, key, false, at + 30));
  }
};

TEST_P(HeldKeyTest, AHeldKeyPressesTheFocusedButtonOnce) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  QWidget* one = Button(kHubWindow.name, HubTicketButton(1));
  one->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(WaitFor([&] { return one->hasFocus(); }));
  // Well after the buttons appeared: only the repeats are in question.
  Advance(1000);

  ASSERT_NO_FATAL_FAILURE(Hold(GetParam().key, GetParam().repeats));
  Advance(1000);
  ASSERT_NO_FATAL_FAILURE(Hold(GetParam().key, GetParam().repeats));

  ASSERT_NE(session_.Ticket(), nullptr) << "the first press did not open ticket 1";
  EXPECT_EQ(session_.Ticket()->Number(), 1);
  EXPECT_EQ(session_.Ticket()->Answered(), 1u) << "a repeat answered a question";
  EXPECT_EQ(ends_, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HeldKeyTest,
    ::testing::Values(HoldCase{"ReturnMarked", Qt::Key_Return, Repeats::kMarked},
                      HoldCase{"ReturnUnmarkedPairs", Qt::Key_Return, Repeats::kUnmarkedPairs},
                      HoldCase{"ReturnPressesOnly", Qt::Key_Return, Repeats::kPressesOnly},
                      HoldCase{"EnterMarked", Qt::Key_Enter, Repeats::kMarked},
                      HoldCase{"EnterUnmarkedPairs", Qt::Key_Enter, Repeats::kUnmarkedPairs},
                      HoldCase{"SpaceMarked", Qt::Key_Space, Repeats::kMarked},
                      HoldCase{"SpaceUnmarkedPairs", Qt::Key_Space, Repeats::kUnmarkedPairs},
                      HoldCase{"SpacePressesOnly", Qt::Key_Space, Repeats::kPressesOnly}),
    [](const ::testing::TestParamInfo<HoldCase>& instance) {
      return std::string(instance.param.name);
    });

// A release and a press a millisecond apart are two taps, not a repeat.
TEST_F(HeldKeyTest, ANewPressAfterTheReleaseClicks) {
  ASSERT_NO_FATAL_FAILURE(OpenTicket(1));
  ASSERT_TRUE(WaitFor([] { return QApplication::focusWidget() != nullptr; }));
  Advance(1000);
  ASSERT_NO_FATAL_FAILURE(SendKey(QEvent::KeyPress, Qt::Key_Return, false, 500));
  ASSERT_NO_FATAL_FAILURE(SendKey(QEvent::KeyRelease, Qt::Key_Return, false, 600));
  Advance(1000);
  ASSERT_NO_FATAL_FAILURE(SendKey(QEvent::KeyPress, Qt::Key_Return, false, 601));
  EXPECT_EQ(session_.Ticket()->Answered(), 2u);
}

// A key held in another program's window, whose repeats go on once the hub
// has become active: the first one the hub sees is a press marked as a
// repeat, with no release before it. The key is up as far as the hub knows,
// and its last release (none) had another time; the mark alone tells.
TEST_F(HeldKeyTest, RepeatsOfAKeyHeldElsewhereDoNotPressOnceTheWindowIsActive) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  QWidget* hub = TopLevel(kHubWindow.name);
  QWidget* one = Button(kHubWindow.name, HubTicketButton(1));
  one->setFocus(Qt::TabFocusReason);
  Advance(1000);
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(WaitFor([&] { return elsewhere.isActiveWindow(); }));
  hub->activateWindow();
  ASSERT_TRUE(WaitFor([&] { return hub->isActiveWindow() && one->hasFocus(); }));

  auto at = static_cast<quint64>(now_ms_);
  for (int i = 0; i < 5; ++i) {
    at += 40;
    Advance(40);
    ASSERT_NO_FATAL_FAILURE(SendKey(QEvent::KeyPress, Qt::Key_Return, true, at));
  }
  ASSERT_NO_FATAL_FAILURE(SendKey(QEvent::KeyRelease, Qt::Key_Return, false, at + 30));
  EXPECT_EQ(session_.Ticket(), nullptr) << "a repeat took ticket 1";

  Advance(1000);
  ASSERT_NO_FATAL_FAILURE(SendKey(QEvent::KeyPress, Qt::Key_Return, false, at + 1030));
  EXPECT_NE(session_.Ticket(), nullptr) << "a real press did not take ticket 1";
}

// The second click or key tap of a double one, some milliseconds after the
// first, which made its target appear.
enum class Tap { kMouse, kReturn, kSpace };

struct SecondTapCase {
  const char* name;
  Tap tap;
  int after_ms;
  bool presses;
};

void PrintTo(const SecondTapCase& c, std::ostream* out) { *out << c.name; }

class SecondTapTest : public QuizTest, public ::testing::WithParamInterface<SecondTapCase> {
 protected:
  void SetUp() override {
    QuizTest::SetUp();
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(400);
  }
  // The first tap: the mouse on a button, or a key on the focused one.
  void First(Tap tap, std::string_view window, std::string_view button) {
    if (tap == Tap::kMouse) {
      ASSERT_NO_FATAL_FAILURE(Click(window, button));
    } else {
      ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == Widget(window, button); }))
          << window << "." << button << " has no focus";
      Advance(1000);
      ASSERT_NO_FATAL_FAILURE(Second(tap, nullptr));
    }
  }
  // The second tap, on target or, for a key, on whatever has the focus.
  static void Second(Tap tap, QWidget* target) {
    if (tap == Tap::kMouse) {
      ASSERT_NE(target, nullptr);
      ASSERT_TRUE(target->isVisible());
      QTest::mouseClick(target, Qt::LeftButton);
      return;
    }
    // The focus comes with the window's activation; the clock stands still
    // meanwhile.
    ASSERT_TRUE(WaitFor([&] {
      QWidget* focus = QApplication::focusWidget();
      return focus != nullptr && (target == nullptr || focus == target);
    })) << "the focus is not on the second tap's target";
    QTest::keyClick(QApplication::focusWidget(),
                    tap == Tap::kReturn ? Qt::Key_Return : Qt::Key_Space);
  }
};

// The first tap answers question 1; the second lands on the answer of
// question 2 that has just appeared in the same cell, or on the one that
// has the focus.
TEST_P(SecondTapTest, OnlyATapOutsideTheDoubleClickIntervalAnswers) {
  const SecondTapCase& c = GetParam();
  // The mouse clicks the first answer, a key the focused top-left one.
  const AnswerCell cell =
      c.tap == Tap::kMouse ? Ticket(1).questions[0].cells[0] : AnswerCell::kTopLeft;
  const std::string_view first = quiz::testing::AnswerIn(1, 0, cell);
  const std::string_view second = quiz::testing::AnswerIn(1, 1, cell);
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, HubTicketButton(1)));
  ASSERT_NO_FATAL_FAILURE(First(c.tap, TicketWindowName(1), first));

  Advance(c.after_ms);
  ASSERT_NO_FATAL_FAILURE(Second(c.tap, Button(TicketWindowName(1), second)));

  EXPECT_EQ(session_.Ticket()->Answered(), c.presses ? 2u : 1u);
}

// The second tap on the last "Результаты" lands on "ВЫХОД", which the final
// view has just shown in its place: the score stays to be read.
TEST_P(SecondTapTest, TheFinalViewOutlastsADoubleTapOnTheLastResultsButton) {
  const SecondTapCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  for (int k = 1; k <= 12; ++k) ASSERT_NO_FATAL_FAILURE(PlayTicket(k, {true, false, true}));
  ASSERT_NO_FATAL_FAILURE(OpenTicket(13));
  for (std::size_t q = 0; q < 3; ++q) {
    ASSERT_NO_FATAL_FAILURE(Click(TicketWindowName(13), quiz::testing::AnswerButton(13, q, true)));
  }
  const std::string_view results = Ticket(13).results_button;
  ASSERT_NO_FATAL_FAILURE(Button(TicketWindowName(13), results)->setFocus());
  ASSERT_NO_FATAL_FAILURE(First(c.tap, TicketWindowName(13), results));
  ASSERT_EQ(session_.Ticket(), nullptr);

  Advance(c.after_ms);
  ASSERT_NO_FATAL_FAILURE(Second(c.tap, Button(kHubWindow.name, "Command99")));
  EXPECT_EQ(ends_, c.presses ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Delays, SecondTapTest,
    ::testing::Values(SecondTapCase{"MouseAfter1ms", Tap::kMouse, 1, false},
                      SecondTapCase{"MouseAfter120ms", Tap::kMouse, 120, false},
                      SecondTapCase{"MouseAfter399ms", Tap::kMouse, 399, false},
                      SecondTapCase{"MouseAfter400ms", Tap::kMouse, 400, true},
                      SecondTapCase{"MouseAfter1000ms", Tap::kMouse, 1000, true},
                      SecondTapCase{"ReturnAfter80ms", Tap::kReturn, 80, false},
                      SecondTapCase{"ReturnAfter200ms", Tap::kReturn, 200, false},
                      SecondTapCase{"ReturnAfter399ms", Tap::kReturn, 399, false},
                      SecondTapCase{"ReturnAfter400ms", Tap::kReturn, 400, true},
                      SecondTapCase{"ReturnAfter1000ms", Tap::kReturn, 1000, true},
                      SecondTapCase{"SpaceAfter80ms", Tap::kSpace, 80, false},
                      SecondTapCase{"SpaceAfter400ms", Tap::kSpace, 400, true}),
    [](const ::testing::TestParamInfo<SecondTapCase>& instance) { return instance.param.name; });

// A real double click on an answer: the toolkit sends the second press as
// a double-click event, then the release, to the answer of question 2 that
// the first click brought up in the same cell.
TEST_F(SecondTapTest, TheSecondClickOfADoubleClickDoesNotAnswer) {
  const AnswerCell cell = Ticket(1).questions[0].cells[0];
  ASSERT_NO_FATAL_FAILURE(OpenTicket(1));
  ASSERT_NO_FATAL_FAILURE(Click(TicketWindowName(1), quiz::testing::AnswerIn(1, 0, cell)));
  Advance(120);
  CaptionButton* second = Button(TicketWindowName(1), quiz::testing::AnswerIn(1, 1, cell));
  ASSERT_NE(second, nullptr);
  const QPointF inside = QRectF(second->rect()).center();
  const QPointF global = second->mapToGlobal(inside);
  QMouseEvent double_click(QEvent::MouseButtonDblClick, inside, global, Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(second, &double_click);
  QMouseEvent release(QEvent::MouseButtonRelease, inside, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(second, &release);
  EXPECT_EQ(session_.Ticket()->Answered(), 1u);
}

// Moving the focus is no appearing: a quick Tab, Return answers.
TEST_F(SecondTapTest, TabThenAQuickReturnAnswers) {
  ASSERT_NO_FATAL_FAILURE(OpenTicket(1));
  ASSERT_TRUE(WaitFor([] { return QApplication::focusWidget() != nullptr; }));
  Advance(1000);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  Advance(50);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(session_.Ticket()->Answered(), 1u);
}

// Returning to the hub shows its buttons anew: the second click of a double
// click on "Результаты" does not take the ticket that lies beneath.
TEST_F(SecondTapTest, TheHubDoesNotTakeTheSecondClickOfTheResultsButton) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  ASSERT_NO_FATAL_FAILURE(PlayTicket(1, {false, false, false}));
  Advance(120);
  QTest::mouseClick(Button(kHubWindow.name, HubTicketButton(2)), Qt::LeftButton);
  EXPECT_EQ(session_.Ticket(), nullptr);
}

}  // namespace
}  // namespace quiz::ui::testing
