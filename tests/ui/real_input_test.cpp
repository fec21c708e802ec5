// The keyboard as a player really uses it, on an X server with its own
// auto-repeat: keys held for two seconds and keys tapped twice, sent with
// xdotool (XTest), to a run on the real clock.

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <cstdio>

#include "core/hub_layout.h"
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

// A run on the real clock; the end of the run is counted.
class RealInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session_.Start();
    // The grid comes after the credits, with the focus on a ticket.
    ASSERT_TRUE(WaitFor([&] { return FocusedButtonIn(kHubWindow.name); }, 8000));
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

  // Holds an X key down for two seconds with the server's auto-repeat on,
  // and counts the steps it took.
  int Hold(const QString& key) {
    EXPECT_TRUE(WaitFor(Focused)) << "no focus before holding " << key.toStdString();
    QTest::qWait(600);  // clear of the double-click interval of the last step
    const int before = Progress();
    Xdotool({QStringLiteral("keydown"), key});
    QTest::qWait(2000);
    Xdotool({QStringLiteral("keyup"), key});
    QTest::qWait(300);
    return Progress() - before;
  }

  // Two taps of an X key, ms apart; the steps they took, counted a second
  // later.
  int DoubleTap(const QString& key, int ms) {
    EXPECT_TRUE(WaitFor(Focused)) << "no focus before tapping " << key.toStdString();
    QTest::qWait(600);
    const int before = Progress();
    Xdotool({QStringLiteral("key"), key, QStringLiteral("sleep"),
             QString::number(ms / 1000.0, 'f', 3), QStringLiteral("key"), key});
    QTest::qWait(1000);
    return Progress() - before;
  }

  Session session_;
  int ends_ = 0;
  WidgetDesktop desktop_{session_, [this] { ++ends_; }};
};

// Ten holds of each key, twice over: every hold is one press, wherever the
// focus goes meanwhile (a new question, the hub, a new ticket).
TEST_F(RealInputTest, AKeyHeldForTwoSecondsPressesOnce) {
  const QStringList keys = {QStringLiteral("Return"), QStringLiteral("KP_Enter"),
                            QStringLiteral("space")};
  for (int round = 0; round < 2; ++round) {
    for (const QString& key : keys) {
      int presses = 0;
      for (int hold = 0; hold < 10; ++hold) {
        const int steps = Hold(key);
        EXPECT_EQ(steps, 1) << key.toStdString() << ", round " << round + 1 << ", hold "
                            << hold + 1;
        presses += steps;
      }
      std::printf("round %d: 10 holds of %s pressed %d times\n", round + 1, qPrintable(key),
                  presses);
    }
  }
  EXPECT_EQ(ends_, 0);
}

// A second tap within the double-click interval of the first is not taken
// by the answer it brought up; one a second later is.
TEST_F(RealInputTest, ADoubleTapAnswersOneQuestion) {
  ASSERT_EQ(DoubleTap(QStringLiteral("Return"), 1000), 2);  // ticket taken, question 1 answered
  EXPECT_EQ(DoubleTap(QStringLiteral("Return"), 80), 1);
  EXPECT_EQ(DoubleTap(QStringLiteral("space"), 200), 1);  // question 3 answered
  EXPECT_EQ(DoubleTap(QStringLiteral("KP_Enter"), 1000), 2);  // results, next ticket
}

// The last "Результаты" tapped twice: the final view comes under the second
// tap and stays to be read; "ВЫХОД" a second later ends the run.
TEST_F(RealInputTest, TheFinalViewOutlastsADoubleTapOnTheLastResultsButton) {
  // Everything up to the 13th ticket's results button, a tap at a time.
  const int last = 5 * kTicketCount - 1;
  while (Progress() < last) {
    ASSERT_TRUE(WaitFor(Focused));
    QTest::qWait(450);
    const int before = Progress();
    ASSERT_NO_FATAL_FAILURE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    ASSERT_TRUE(WaitFor([&] { return Progress() == before + 1; })) << "at step " << before;
  }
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
