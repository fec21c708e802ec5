#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <string_view>

#include "core/session.h"
#include "tests/driver/rows_window.h"
#include "ui/caption_button.h"
#include "ui/widget_desktop.h"

namespace quiz::ui::testing {

// Waits, running the event loop, until the condition holds; false on timeout.
bool WaitFor(const std::function<bool()>& condition, int timeout_ms = 5000);

// The visible window of that window name (a top-level window, or one shown
// in the host window), or nullptr.
QWidget* TopLevel(std::string_view window);
// Every window of the quiz's windows that exists, shown or not.
QList<WindowWidget*> QuizWindows();
// The widget of an element in the visible window of that name, or nullptr.
QWidget* Widget(std::string_view window, std::string_view element);
CaptionButton* Button(std::string_view window, std::string_view element);

using quiz::testing::RowsWindow;

// Input that goes nowhere: for windows built from rows of a test's own.
struct NoInput final : InputSink {
  void Click(const WindowModel&, ElementId) override {}
  void RequestClose(const WindowModel&) override {}
  KeyState& Keys() override { return keys; }
  std::int64_t Now() const override { return 0; }
  KeyState keys;
};

// The window name of ticket k: Form2 .. Form14.
std::string_view TicketWindowName(int k);

// A session shown through the real widgets, on the test's clock; the end of
// the run is counted instead of leaving the event loop.
class QuizTest : public ::testing::Test {
 protected:
  explicit QuizTest(TimerSchedule::Parking parking = TimerSchedule::Parking::kOn)
      : session_(parking) {}
  void SetUp() override;

  // Moves the clock on by ms, running every tick at the moment it falls
  // due, as the desktop's timer would if it were never late.
  void Advance(qint64 ms);
  // Leaves the open ticket window through its close request, if one is open.
  void LeaveTicket();
  // A real mouse click on a visible, enabled button once the clock has
  // advanced a second, a player's pace; a failure if there is none.
  void Click(std::string_view window, std::string_view element);
  // A key pressed and let go on the focused widget once the clock has
  // advanced a second, a player's pace.
  void PressKey(Qt::Key key);
  // Chooses a menu item of the hub.
  void ChooseMenuItem(std::string_view item);
  // Starts the run and brings up the ticket grid ("О программе", then "Скрыть").
  void OpenTicketGrid();
  // Takes ticket k from the hub's grid, first bringing the grid up if the
  // run has not started.
  void OpenTicket(int k);
  // Takes ticket k from the hub grid and answers its three questions, each
  // correctly or not, then presses its results button.
  void PlayTicket(int k, const std::array<bool, 3>& correct);
  // Every live model window agrees with its widgets.
  void ExpectMirrored();

  // The clock of the session and of the desktop, in ms: it moves only when
  // the test advances it.
  qint64 now_ms_ = 0;
  Session session_;
  int ends_ = 0;
  WidgetDesktop desktop_{session_, [this] { ++ends_; }, [this] { return now_ms_; }};
  // Run after every click of PlayTicket.
  std::function<void()> after_click_;
};

}  // namespace quiz::ui::testing
