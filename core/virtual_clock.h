#pragma once

#include <cstdint>
#include <vector>

#include "core/screen.h"
#include "core/session.h"

namespace quiz {

// Delivers timer ticks to the windows of a session in virtual time, by the
// toolkit's timer rules: an enabled timer ticks every Interval ms counted
// from its window's creation or from being enabled; disabling stops it;
// ticks never pile up; hidden windows tick; destroyed ones never again.
class VirtualClock : public Session::Observer, public ScreenObserver {
 public:
  // Follows the session's windows, starting with its hub, from time 0.
  explicit VirtualClock(Session& session);
  // Follows one window on its own, from time 0.
  explicit VirtualClock(Screen& window);
  ~VirtualClock();
  VirtualClock(const VirtualClock&) = delete;
  VirtualClock& operator=(const VirtualClock&) = delete;

  std::int64_t Now() const { return now_; }
  // Runs every tick that falls due up to Now() + ms, in time order.
  void Advance(std::int64_t ms);

  void Opened(Screen& window) override;
  void Destroyed(Screen& window) override;
  void Ended() override {}
  void Changed(const Screen& screen, ElementId id, Property property) override;

 private:
  struct Timer {
    Screen* window;
    ElementId id;
    std::int64_t due;
  };

  void Arm(Screen& window, ElementId id);
  void Disarm(const Screen& window, ElementId id);

  bool RunEnded() const { return session_ != nullptr && session_->Ended(); }

  Session* session_ = nullptr;
  std::int64_t now_ = 0;
  std::vector<Timer> timers_;  // the running timers
  std::vector<Screen*> windows_;
};

}  // namespace quiz
