// The keyboard as a player really uses it, on an X server with its own
// auto-repeat: keys held down and keys tapped twice, sent with xdotool
// (XTest), to a run on the real clock.

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QStyleHints>
#include <QTest>
#include <QWindow>
#include <cstdio>

#include "core/hub_layout.h"
#include "tests/driver/script.h"
#include "tests/ui/ui_harness.h"
#include "ui/units.h"

namespace quiz::ui::testing {
namespace {

// Runs a program while the event loop goes on, so that each key xdotool
// sends reaches the program when it is sent, as it would from a keyboard.
void RunProgram(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  ASSERT_TRUE(WaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000))
      << program.toStdString() << " did not finish";
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

void Xdotool(const QStringList& arguments) { RunProgram(QStringLiteral("xdotool"), arguments); }

int DoubleClickInterval() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

// The key presses that reach the program's windows, each seen once (the
// widgets it is then handed to are left out): the presses of the key being
// held, and taps of the marker key, which presses nothing.
class KeyLog : public QObject {
 public:
  static constexpr int kMarker = Qt::Key_Shift;

  KeyLog() { QCoreApplication::instance()->installEventFilter(this); }
  ~KeyLog() override { QCoreApplication::instance()->removeEventFilter(this); }
  KeyLog(const KeyLog&) = delete;
  KeyLog& operator=(const KeyLog&) = delete;

  // Starts counting the presses of a key anew.
  void Hold(int key) {
    held_ = key;
    first_at_ = 0;
    late_repeats_ = 0;
  }
  // The repeats that came more than the double-click interval after the
  // first press: by then the buttons that press brought up take presses
  // again, so only telling a repeat from a press keeps them from a click.
  int LateRepeats() const { return late_repeats_; }
  int Markers() const { return markers_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || qobject_cast<QWindow*>(watched) == nullptr) {
      return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.key() == kMarker) ++markers_;
    if (key.key() != held_) return false;
    if (first_at_ == 0) {
      first_at_ = key.timestamp();
    } else if (key.timestamp() > first_at_ + static_cast<quint64>(DoubleClickInterval())) {
      ++late_repeats_;
    }
    return false;
  }

 private:
  int held_ = Qt::Key_unknown;
  quint64 first_at_ = 0;
  int late_repeats_ = 0;
  int markers_ = 0;
};

// A run on the real clock; the end of the run is counted.
class RealInputTest : public ::testing::Test {
 protected:
  // The grid, with the focus on a ticket, brought up at once from the
  // credits ("О программе", then "Скрыть" pressed with a real key) rather
  // than four seconds later.
  void SetUp() override {
    session_.Start();
    QWidget* hub = TopLevel(kHubWindow.name);
    ASSERT_NE(hub, nullptr);
    auto* about = hub->findChild<QAction*>(QStringLiteral("About"));
    ASSERT_NE(about, nullptr);
    about->trigger();
    step_.start();
    const QWidget* hide = Widget(kHubWindow.name, "Command1");
    ASSERT_TRUE(WaitFor([&] { return hide != nullptr && QApplication::focusWidget() == hide; }))
        << "no focus on \"Скрыть\"";
    ASSERT_NO_FATAL_FAILURE(AwayFromTheLastStep());
    ASSERT_NO_FATAL_FAILURE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    ASSERT_TRUE(WaitFor([&] { return !hide->isVisible() && FocusedButtonIn(kHubWindow.name); }))
        << "no grid";
    step_.start();
  }

  // How far the run has come, one step per button that a press took: a
  // ticket taken, each of its three answers, its results button.
  int Progress() {
    int taken = 0;
    for (int k = 1; k <= kTicketCount; ++k) {
      taken += session_.Hub().Enabled(session_.Hub().TicketButton(k)) ? 0 : 1;
    }
    const TicketForm* ticket = session_.Ticket();
    if (ticket == nullptr) return 5 * taken;
    return 5 * (taken - 1) + 1 + static_cast<int>(ticket->Answered());
  }

  static bool FocusedButtonIn(std::string_view window) {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && focus->isVisible() &&
           focus->window()->objectName() == ToQString(window) &&
           qobject_cast<const CaptionButton*>(focus) != nullptr;
  }
  static bool Focused() {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && focus->isVisible() && focus->isEnabled();
  }

  // A button takes a press once the double-click interval of its appearing
  // is over: the buttons the last step brought up are older than that.
  void AwayFromTheLastStep() {
    ASSERT_TRUE(WaitFor(Focused)) << "no focus";
    ASSERT_TRUE(WaitFor([&] { return step_.elapsed() > DoubleClickInterval(); },
                        DoubleClickInterval() + 1000));
  }

  // Every key sent so far has been handled: a tap of the marker key, sent
  // after them, has reached the program. A marker sent while no window of
  // the program has the keyboard (between a window that hid and the next)
  // is lost; another is sent.
  void Handled() {
    for (int attempt = 0; attempt < 5; ++attempt) {
      const int markers = keys_.Markers();
      ASSERT_NO_FATAL_FAILURE(Xdotool({QStringLiteral("key"), QStringLiteral("shift")}));
      if (WaitFor([&] { return keys_.Markers() > markers; }, 2000)) return;
    }
    FAIL() << "the marker key never reached the program";
  }

  // Two taps of an X key, ms apart; the steps they took.
  int DoubleTap(const QString& key, int ms) {
    EXPECT_NO_FATAL_FAILURE(AwayFromTheLastStep()) << "before tapping " << key.toStdString();
    const int before = Progress();
    EXPECT_NO_FATAL_FAILURE(
        Xdotool({QStringLiteral("key"), key, QStringLiteral("sleep"),
                 QString::number(ms / 1000.0, 'f', 3), QStringLiteral("key"), key}));
    EXPECT_NO_FATAL_FAILURE(Handled());
    step_.start();
    return Progress() - before;
  }

  KeyLog keys_;
  // Since the last step was seen taken.
  QElapsedTimer step_;
  Session session_;
  int ends_ = 0;
  WidgetDesktop desktop_{session_, [this] { ++ends_; }};
};

struct HeldKey {
  const char* x_name;  // as xdotool names it
  Qt::Key key;         // as the program gets it
};

void PrintTo(const HeldKey& key, std::ostream* out) { *out << key.x_name; }

class RealKeyHoldTest : public RealInputTest, public ::testing::WithParamInterface<HeldKey> {
 protected:
  // The server repeats a held key after 250 ms, 50 times a second: a hold
  // of about half a second brings some repeats within the double-click
  // interval of the first press, when the buttons it brought up take no
  // press anyway, and kLateRepeats after it, when only telling a repeat from
  // a press keeps them from a click.
  static constexpr int kLateRepeats = 5;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(
        RunProgram(QStringLiteral("xset"), {QStringLiteral("r"), QStringLiteral("rate"),
                                            QStringLiteral("250"), QStringLiteral("50")}));
    RealInputTest::SetUp();
  }

  // Holds the key down until its repeats have gone on past the double-click
  // interval of the first press, and counts the steps it took.
  int Hold() {
    const HeldKey& held = GetParam();
    EXPECT_NO_FATAL_FAILURE(AwayFromTheLastStep()) << "before holding " << held.x_name;
    const int before = Progress();
    keys_.Hold(held.key);
    EXPECT_NO_FATAL_FAILURE(Xdotool({QStringLiteral("keydown"), QString::fromLatin1(held.x_name)}));
    // The step is taken by the first press: the buttons it brings up
    // appear then.
    bool stepped = false;
    EXPECT_TRUE(WaitFor([&] {
      if (!stepped && Progress() != before) {
        stepped = true;
        step_.start();
      }
      return keys_.LateRepeats() >= kLateRepeats;
    })) << "the server repeated "
        << held.x_name << " " << keys_.LateRepeats() << " times past the double-click interval";
    EXPECT_NO_FATAL_FAILURE(Xdotool({QStringLiteral("keyup"), QString::fromLatin1(held.x_name)}));
    EXPECT_NO_FATAL_FAILURE(Handled());
    return Progress() - before;
  }
};

// Twenty holds of the key: every hold is one press, wherever the focus goes
// meanwhile (a new question, the hub, a new ticket).
TEST_P(RealKeyHoldTest, AKeyHeldPressesOnce) {
  int presses = 0;
  for (int hold = 0; hold < 20; ++hold) {
    const int steps = Hold();
    EXPECT_EQ(steps, 1) << "hold " << hold + 1;
    presses += steps;
  }
  std::printf("20 holds of %s pressed %d times\n", GetParam().x_name, presses);
  EXPECT_EQ(ends_, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, RealKeyHoldTest,
                         ::testing::Values(HeldKey{"Return", Qt::Key_Return},
                                           HeldKey{"KP_Enter", Qt::Key_Enter},
                                           HeldKey{"space", Qt::Key_Space}),
                         [](const ::testing::TestParamInfo<HeldKey>& instance) {
                           return std::string(instance.param.x_name);
                         });

// A second tap within the double-click interval of the first is not taken
// by the answer it brought up; one a second later is.
TEST_F(RealInputTest, ADoubleTapAnswersOneQuestion) {
  ASSERT_EQ(DoubleTap(QStringLiteral("Return"), 1000), 2);  // ticket taken, question 1 answered
  EXPECT_EQ(DoubleTap(QStringLiteral("Return"), 80), 1);
  EXPECT_EQ(DoubleTap(QStringLiteral("space"), 200), 1);      // question 3 answered
  EXPECT_EQ(DoubleTap(QStringLiteral("KP_Enter"), 1000), 2);  // results, next ticket
}

// The last "Результаты" tapped twice: the final view comes under the second
// tap and stays to be read; "ВЫХОД" a second later ends the run.
TEST_F(RealInputTest, TheFinalViewOutlastsADoubleTapOnTheLastResultsButton) {
  // Everything up to the 13th ticket's results button as a driver plays it,
  // through the session: the holds press every kind of button with real
  // keys.
  for (int k = 1; k < kTicketCount; ++k) {
    quiz::testing::PlayTicket(session_, k, quiz::testing::kAllRight);
  }
  quiz::testing::Click(session_, kHubWindow.name, HubTicketButton(kTicketCount));
  quiz::testing::AnswerTicket(session_, kTicketCount, quiz::testing::kAllRight);
  step_.start();
  ASSERT_EQ(Progress(), 5 * kTicketCount - 1);
  ASSERT_TRUE(WaitFor([] { return FocusedButtonIn(TicketWindowName(kTicketCount)); }))
      << "no focus on the last results button";
  ASSERT_EQ(DoubleTap(QStringLiteral("Return"), 80), 1);
  EXPECT_EQ(ends_, 0);
  EXPECT_TRUE(WaitFor([] { return FocusedButtonIn(kHubWindow.name); }));
  const QWidget* exit = Widget(kHubWindow.name, "Command99");
  ASSERT_NE(exit, nullptr);
  EXPECT_TRUE(exit->isVisible()) << "not in the final view";
  EXPECT_EQ(DoubleTap(QStringLiteral("Return"), 1000), 0);
  EXPECT_EQ(ends_, 1);
}

}  // namespace
}  // namespace quiz::ui::testing
