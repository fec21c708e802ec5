#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/session.h"
#include "ui/keyboard_cues.h"
#include "ui/progress_announcer.h"
#include "ui/window_widget.h"

namespace quiz::ui {

// Follows a session's windows with widgets: a WindowWidget for every window
// the session creates, hidden and let go when the session destroys it (each
// shown in the one host window, but for a modal question, which is a
// window of its own over the one below it), and
// the end of the run when the session ends, each at the moment the session
// tells of it. It hands the windows' input to the session with the moment
// it happens, and keeps one timer armed to the session's next due tick,
// none when nothing is due.
class WidgetDesktop final : public Session::Observer, public InputSink {
 public:
  using EndAction = std::function<void()>;
  // The session's time, in ms.
  using Clock = std::function<std::int64_t()>;
  // Leaves the application's event loop with exit code 0.
  static void QuitEventLoop();

  // Builds the windows that already exist (the hub). The session's time is
  // the clock's; without one it runs on from the session's Now() on a
  // monotonic clock. The timer always waits in real time: when the clock
  // has not reached the due tick by then, it runs nothing and is armed
  // again.
  explicit WidgetDesktop(Session& session, EndAction end = QuitEventLoop, Clock clock = {});
  ~WidgetDesktop();
  WidgetDesktop(const WidgetDesktop&) = delete;
  WidgetDesktop& operator=(const WidgetDesktop&) = delete;

  // The window of a live model window, or nullptr.
  WindowWidget* WindowOf(const WindowModel& model) const;
  // The one timer: active exactly while a tick is due.
  const QTimer& Timer() const { return timer_; }
  // The session's time now, in ms.
  std::int64_t Now() const override { return clock_(); }
  KeyState& Keys() override { return keys_; }
  // Runs the ticks due by Now(), as the timer does when it fires.
  void RunDue();
  // Raises the window on top and gives it the keyboard.
  void BringToFront();

  void Opened(const WindowModel& window) override;
  void Destroyed(const WindowModel& window) override;
  void Ended() override;
  void Settled() override;

  void Click(const WindowModel& window, ElementId id) override;
  void RequestClose(const WindowModel& window) override;

 private:
  void Arm();

  Session& session_;
  EndAction end_;
  KeyboardCues cues_;
  KeyState keys_;
  QElapsedTimer monotonic_;
  Clock clock_;
  QTimer timer_;
  ViewHost host_;
  std::vector<WindowWidget*> windows_;
  ProgressAnnouncer announcer_{session_, [this](const WindowModel& s) { return WindowOf(s); }};
};

}  // namespace quiz::ui
