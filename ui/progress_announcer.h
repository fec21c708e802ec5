#pragma once

#include <QObject>
#include <functional>

#include "core/progress_notice.h"
#include "core/session.h"
#include "ui/window_widget.h"

namespace quiz::ui {

// Has a screen reader say, when the hub comes back after a ticket, the
// ticket's points once its results box shows them, how many tickets are
// left, and how many questions went unanswered if it was left early. The
// notice waits until the focus is back in the hub, so that the reader says
// it after the hub and its focused button, not before them.
class ProgressAnnouncer final : public Session::Observer {
 public:
  using WindowOf = std::function<WindowWidget*(const WindowModel&)>;
  ProgressAnnouncer(Session& session, WindowOf window_of);
  ~ProgressAnnouncer();
  ProgressAnnouncer(const ProgressAnnouncer&) = delete;
  ProgressAnnouncer& operator=(const ProgressAnnouncer&) = delete;

  void Destroyed(const WindowModel& window) override;
  void Settled() override { AnnounceIfDue(); }

 private:
  void AnnounceIfDue();

  Session& session_;
  WindowOf window_of_;
  ProgressNotice notice_;
  QObject listening_;  // the focus connection ends with the announcer
};

}  // namespace quiz::ui
