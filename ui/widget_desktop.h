#pragma once

#include <QPointer>
#include <functional>
#include <vector>

#include "core/session.h"
#include "ui/keyboard_cues.h"
#include "ui/screen_window.h"

namespace quiz::ui {

// Follows a session's windows with widgets: a ScreenWindow for every window
// the session creates, torn down when the session destroys it, and the end
// of the run when the session ends.
class WidgetDesktop : public Session::Observer {
 public:
  using EndAction = std::function<void()>;
  // Leaves the application's event loop with exit code 0.
  static void QuitEventLoop();

  // Builds the windows that already exist (the hub) and starts their timers.
  explicit WidgetDesktop(Session& session, EndAction end = QuitEventLoop);
  ~WidgetDesktop();
  WidgetDesktop(const WidgetDesktop&) = delete;
  WidgetDesktop& operator=(const WidgetDesktop&) = delete;

  // The window of a live model window, or nullptr.
  ScreenWindow* WindowOf(const Screen& screen) const;

  void Opened(Screen& window) override;
  void Destroyed(Screen& window) override;
  void Ended() override;

 private:
  Session& session_;
  EndAction end_;
  KeyboardCues cues_;
  std::vector<ScreenWindow*> windows_;
  // Destroyed windows waiting for their deferred deletion.
  std::vector<QPointer<ScreenWindow>> dying_;
};

}  // namespace quiz::ui
