// How a run ends, with real X input (xdotool, XTest) to a run on the real
// clock: the final view shows the ledger's total wherever in the second of
// the results timers the last "Результаты" falls, and in the exit question
// only a deliberate choice ends the run.

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QStyleHints>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "core/end_question.h"
#include "core/hub_layout.h"
#include "tests/driver/script.h"
#include "tests/ui/ui_harness.h"
#include "ui/units.h"

namespace quiz::ui::testing {
namespace {

// Runs xdotool while the event loop goes on, so that each key reaches the
// program when it is sent, as it would from a keyboard.
void Xdotool(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral("xdotool"), arguments);
  ASSERT_TRUE(WaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000))
      << "xdotool did not finish";
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

// Counts the presses of Shift that reach the program: one sent after keys
// that leave the focus in its window tells when the program has handled
// them all, since X delivers a client's input in order.
class ShiftCounter final : public QObject {
 public:
  ShiftCounter() { qApp->installEventFilter(this); }
  ~ShiftCounter() override { qApp->removeEventFilter(this); }
  ShiftCounter(const ShiftCounter&) = delete;
  ShiftCounter& operator=(const ShiftCounter&) = delete;
  int presses = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Each key event goes to the widget and then its parents; the window
    // alone counts it once.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift) {
      ++presses;
    }
    return false;
  }
};

// When a window opened and when one was destroyed, on the session's clock.
class Moments final : public Session::Observer {
 public:
  explicit Moments(Session& session) : session_(session) { session_.AddObserver(this); }
  ~Moments() { session_.RemoveObserver(this); }
  Moments(const Moments&) = delete;
  Moments& operator=(const Moments&) = delete;

  void Opened(const WindowModel& window) override { opened.emplace_back(window.Name()); }
  void Destroyed(const WindowModel&) override { destroyed_at = session_.Now(); }

  std::vector<std::string> opened;
  std::int64_t destroyed_at = -1;

 private:
  Session& session_;
};

// A run on the real clock, its ticket grid up at once ("О программе", then
// "Скрыть"); the end of the run is counted.
class RealEndingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session_.Start();
    ASSERT_NO_FATAL_FAILURE(ClickNow(kHubWindow.name, "About"));
    ASSERT_NO_FATAL_FAILURE(ClickNow(kHubWindow.name, "Command1"));
    ASSERT_TRUE(WaitFor([] { return FocusedButtonIn(kHubWindow.name); }, 8000));
  }

  // A click now on an element of a live window, handed to the session as
  // the desktop hands on a click; what leads up to the keys under test.
  void ClickNow(std::string_view window, std::string_view element) {
    const WindowModel* model = quiz::testing::FindWindow(session_, window);
    ASSERT_NE(model, nullptr) << window;
    desktop_.Click(*model, model->Id(element));
  }

  void PlayTicketNow(int k) {
    ASSERT_NO_FATAL_FAILURE(ClickNow(kHubWindow.name, HubTicketButton(k)));
    for (std::size_t q = 0; q < kQuestionsPerTicket; ++q) {
      ASSERT_NO_FATAL_FAILURE(ClickNow(Ticket(k).window, quiz::testing::AnswerButton(k, q, true)));
    }
    ASSERT_NO_FATAL_FAILURE(ClickNow(Ticket(k).window, Ticket(k).results_button));
  }

  static bool FocusedButtonIn(std::string_view window) {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && focus->isVisible() &&
           focus->window()->objectName() == ToQString(window) &&
           qobject_cast<const CaptionButton*>(focus) != nullptr;
  }

  // Waits until the session's clock has reached ms.
  bool WaitUntil(std::int64_t ms) {
    return WaitFor([&] { return desktop_.Now() >= ms; }, 5000);
  }

  // Sends keys that leave the focus in its window, then a Shift, and waits
  // until the program has handled the Shift, and with it every key before.
  void KeysInOneWindow(QStringList keys) {
    const int before = shifts_.presses;
    keys << QStringLiteral("key") << QStringLiteral("shift");
    ASSERT_NO_FATAL_FAILURE(Xdotool(keys));
    ASSERT_TRUE(WaitFor([&] { return shifts_.presses > before; })) << "the keys never came";
  }

  static std::int64_t DoubleClickInterval() {
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
  }

  Session session_;
  int ends_ = 0;
  WidgetDesktop desktop_{session_, [this] { ++ends_; }};
  ShiftCounter shifts_;
};

// Every frame of the final panel's total and of "ВЫХОД" that is painted,
// with what a screen reader gets then, against the ledger's total.
class FinalViewWatch final : public QObject {
 public:
  FinalViewWatch(const Session& session, const QWidget& hub)
      : session_(session),
        total_(hub.findChild<QLabel*>(QStringLiteral("Label23"))),
        exit_(hub.findChild<QWidget*>(QStringLiteral("Command99"))) {
    total_->installEventFilter(this);
    exit_->installEventFilter(this);
  }
  FinalViewWatch(const FinalViewWatch&) = delete;
  FinalViewWatch& operator=(const FinalViewWatch&) = delete;

  // What the panel and a reader say, with the ledger's total after "of".
  std::string Shown() const {
    return (total_->text() + QStringLiteral(" | ") + total_->accessibleName() +
            QStringLiteral(" | ") + exit_->accessibleDescription() + QStringLiteral(" of ") +
            ToQString(session_.Ledger().TotalText()))
        .toStdString();
  }
  bool Right() const {
    const QString total = ToQString(session_.Ledger().TotalText());
    const QString sentence = total + QStringLiteral(" из 39");
    return total_->text() == total && total_->accessibleName().endsWith(sentence) &&
           exit_->accessibleDescription().endsWith(sentence);
  }

  int frames = 0;
  std::vector<std::string> wrong;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++frames;
      if (!Right()) wrong.push_back(Shown());
    }
    return false;
  }

 private:
  const Session& session_;
  QLabel* total_;
  QWidget* exit_;
};

struct FinalCase {
  const char* name;
  int results_at;  // ms after a tick of the results timers
};

void PrintTo(const FinalCase& c, std::ostream* out) { *out << c.name; }

class RealFinalViewTest : public RealEndingTest, public ::testing::WithParamInterface<FinalCase> {};

// The last "Результаты" at a moment across the second of the results
// timers, the last answer (a point) just long enough before it for the
// button to take a key; then "ВЫХОД" as soon as it takes one.
TEST_P(RealFinalViewTest, TheFinalViewShowsTheLedgersTotalFromItsFirstFrame) {
  const FinalCase& c = GetParam();
  for (int k = 1; k < kTicketCount; ++k) ASSERT_NO_FATAL_FAILURE(PlayTicketNow(k));
  const int k = kTicketCount;
  const std::string_view window = Ticket(k).window;
  ASSERT_NO_FATAL_FAILURE(ClickNow(kHubWindow.name, HubTicketButton(k)));
  ASSERT_NO_FATAL_FAILURE(ClickNow(window, quiz::testing::AnswerButton(k, 0, true)));
  ASSERT_NO_FATAL_FAILURE(ClickNow(window, quiz::testing::AnswerButton(k, 1, true)));

  // The results timers tick on every whole second of the run.
  const std::int64_t tick = (desktop_.Now() / 1000 + 2) * 1000;
  std::int64_t press_at = tick + c.results_at;
  ASSERT_TRUE(WaitUntil(press_at - DoubleClickInterval() - 40));
  ASSERT_NO_FATAL_FAILURE(ClickNow(window, quiz::testing::AnswerButton(k, 2, true)));
  // An answer that came late (a busy machine) moves the press with it, so
  // that the results button takes it.
  press_at = std::max(press_at, desktop_.Now() + DoubleClickInterval() + 20);
  ASSERT_TRUE(WaitFor([&] { return FocusedButtonIn(window); }));
  const QWidget* hub = desktop_.WindowOf(session_.Hub());
  ASSERT_NE(hub, nullptr);
  FinalViewWatch watch(session_, *hub);
  Moments moments(session_);

  // xdotool takes a few ms to start: the key goes out a little early.
  ASSERT_TRUE(WaitUntil(press_at - 10));
  ASSERT_NO_FATAL_FAILURE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
  ASSERT_TRUE(WaitFor([&] { return moments.destroyed_at != -1; }))
      << "the last ticket is still open";
  ASSERT_TRUE(session_.Hub().Visible(WindowModel::kWindow));
  std::printf("%s: \"Результаты\" %lld ms after the tick (meant %d)\n", c.name,
              static_cast<long long>(moments.destroyed_at - tick), c.results_at);

  EXPECT_TRUE(watch.Right()) << watch.Shown();
  ASSERT_TRUE(WaitUntil(moments.destroyed_at + DoubleClickInterval() + 1));
  // "ВЫХОД" takes keys a double-click interval after it appeared and once
  // the hub has the keyboard, which on a loaded machine may both come later
  // than the ticket's end: a Return it did not take is pressed again, as a
  // player would.
  std::string at_the_end;
  bool ended = false;
  for (int press = 0; press < 5 && !ended; ++press) {
    ASSERT_NO_FATAL_FAILURE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    ended = WaitFor(
        [&] {
          if (ends_ == 1 && at_the_end.empty()) at_the_end = watch.Shown();
          return ends_ == 1;
        },
        static_cast<int>(DoubleClickInterval()) + 1000);
  }
  ASSERT_TRUE(ended) << "\"ВЫХОД\" did not end the run";
  EXPECT_EQ(session_.Ledger().TotalText(), "39");
  EXPECT_TRUE(watch.Right()) << at_the_end;
  EXPECT_GT(watch.frames, 0) << "the final view was never painted";
  EXPECT_EQ(watch.wrong, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    AcrossTheSecond, RealFinalViewTest,
    ::testing::Values(FinalCase{"AtTheTick", 0}, FinalCase{"At100", 100}, FinalCase{"At250", 250},
                      FinalCase{"At450", 450}, FinalCase{"At500", 500}, FinalCase{"At600", 600},
                      FinalCase{"At700", 700}, FinalCase{"At800", 800}, FinalCase{"At900", 900},
                      FinalCase{"At950", 950}, FinalCase{"JustBeforeTheNextTick", 985}),
    [](const ::testing::TestParamInfo<FinalCase>& instance) { return instance.param.name; });

struct ExitKeysCase {
  const char* name;
  const char* keys;  // xdotool's arguments, after the question has settled
  // What the keys do, and what tells that the program has handled them.
  enum { kEnd, kCloseTheQuestion, kLeaveTheQuestionUp, kPressNothingOnTheHub } outcome;
};

void PrintTo(const ExitKeysCase& c, std::ostream* out) { *out << c.name; }

class RealExitQuestionTest : public RealEndingTest,
                             public ::testing::WithParamInterface<ExitKeysCase> {
 protected:
  // A ticket played, so that the run is in progress, and "Выход" chosen.
  void Ask() {
    ASSERT_NO_FATAL_FAILURE(PlayTicketNow(1));
    ASSERT_TRUE(WaitFor([] { return FocusedButtonIn(kHubWindow.name); }));
    ASSERT_NO_FATAL_FAILURE(ClickNow(kHubWindow.name, "end"));
    ASSERT_NE(session_.Question(), nullptr);
    ASSERT_TRUE(WaitFor([] { return FocusedButtonIn(kEndQuestionWindow.name); }));
  }
  // The run goes on where it was: no ticket open, the hub on screen.
  void ExpectTheRunGoesOn() {
    EXPECT_EQ(ends_, 0) << "the run ended";
    EXPECT_EQ(session_.Ticket(), nullptr) << "a ticket opened";
    EXPECT_TRUE(session_.Hub().Visible(WindowModel::kWindow));
  }
};

// Each case once "Нет" has had the focus for longer than the double-click
// interval, so that it takes keys.
TEST_P(RealExitQuestionTest, OnlyADeliberateChoiceEndsTheRun) {
  const ExitKeysCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Ask());
  const auto opened_at = desktop_.Now();
  ASSERT_TRUE(WaitUntil(opened_at + DoubleClickInterval() + 100));
  const QStringList keys = QString::fromLatin1(c.keys).split(QLatin1Char(' '));
  switch (c.outcome) {
    case ExitKeysCase::kEnd:
    case ExitKeysCase::kCloseTheQuestion:
      // The last key closes the question, or ends the run.
      ASSERT_NO_FATAL_FAILURE(Xdotool(keys));
      ASSERT_TRUE(WaitFor([&] { return session_.Question() == nullptr || ends_ != 0; }));
      break;
    case ExitKeysCase::kLeaveTheQuestionUp:
    case ExitKeysCase::kPressNothingOnTheHub:
      ASSERT_NO_FATAL_FAILURE(KeysInOneWindow(keys));
      break;
  }
  EXPECT_EQ(ends_, c.outcome == ExitKeysCase::kEnd ? 1 : 0);
  if (c.outcome == ExitKeysCase::kEnd) return;
  ExpectTheRunGoesOn();
  EXPECT_EQ(session_.Question() != nullptr, c.outcome == ExitKeysCase::kLeaveTheQuestionUp);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RealExitQuestionTest,
    ::testing::Values(
        // An arrow to make sure of "Нет", then Return well after it.
        ExitKeysCase{"RightThenReturn", "key Right sleep 0.6 key Return",
                     ExitKeysCase::kCloseTheQuestion},
        ExitKeysCase{"LeftThenReturn", "key Left sleep 0.6 key Return",
                     ExitKeysCase::kCloseTheQuestion},
        ExitKeysCase{"UpThenReturn", "key Up sleep 0.6 key Return",
                     ExitKeysCase::kCloseTheQuestion},
        ExitKeysCase{"DownThenReturn", "key Down sleep 0.6 key Return",
                     ExitKeysCase::kCloseTheQuestion},
        // The second Return lands on the hub, just after the question closed.
        ExitKeysCase{"DoubleReturnOnNo100ms", "key Return sleep 0.1 key Return",
                     ExitKeysCase::kPressNothingOnTheHub},
        ExitKeysCase{"DoubleReturnOnNo300ms", "key Return sleep 0.3 key Return",
                     ExitKeysCase::kPressNothingOnTheHub},
        ExitKeysCase{"TabToYesThenReturnAtOnce", "key Tab sleep 0.1 key Return",
                     ExitKeysCase::kLeaveTheQuestionUp},
        ExitKeysCase{"TabToYesThenReturnAfterTheInterval", "key Tab sleep 0.6 key Return",
                     ExitKeysCase::kEnd},
        ExitKeysCase{"ShiftTabToYesThenSpaceAfterTheInterval", "key shift+Tab sleep 0.6 key space",
                     ExitKeysCase::kEnd}),
    [](const ::testing::TestParamInfo<ExitKeysCase>& instance) { return instance.param.name; });

// The menu's way to "Выход" typed twice from the hub: the first asks, the
// second finds the question and must not answer it "Да".
TEST_F(RealExitQuestionTest, TheMenuSequenceTypedTwiceEndsNothing) {
  ASSERT_NO_FATAL_FAILURE(PlayTicketNow(1));
  ASSERT_TRUE(WaitFor([] { return FocusedButtonIn(kHubWindow.name); }));
  Moments moments(session_);
  const QString once = QStringLiteral("key alt sleep 0.2 key Down sleep 0.2 key Return");
  ASSERT_NO_FATAL_FAILURE(
      Xdotool((once + QStringLiteral(" sleep 0.2 ") + once).split(QLatin1Char(' '))));
  // The second Return answers the question, or ends the run.
  ASSERT_TRUE(WaitFor([&] {
    return ends_ != 0 || (!moments.opened.empty() && session_.Question() == nullptr);
  })) << "the menu sequence did not ask, or the question is still up";
  EXPECT_EQ(moments.opened, std::vector<std::string>{std::string(kEndQuestionWindow.name)});
  ExpectTheRunGoesOn();
}

}  // namespace
}  // namespace quiz::ui::testing
