/*
 * Moves time forward by jumping from one due tick to the next, for a session or for a single
 * window. For a window, Solo keeps the schedule itself and observes the model, so that timers
 * switched on or off by a handler are rescheduled at the current moment.
 */
#include "tests/driver/virtual_clock.h"

#include "core/timer_schedule.h"

namespace quiz::testing {

// One window's timers, outside any session.
class VirtualClock::Solo final : public WindowObserver {
 public:
  explicit Solo(WindowModel& window) : window_(window), schedule_(TimerSchedule::Parking::kOff) {
    window_.AddObserver(this);
    schedule_.Add(window_, now_);
  }
  ~Solo() { window_.RemoveObserver(this); }
  Solo(const Solo&) = delete;
  Solo& operator=(const Solo&) = delete;

  std::int64_t Now() const { return now_; }

  void Advance(std::int64_t ms) {
    const std::int64_t end = now_ + ms;
    // Asks for the next due time in every round, because a tick may have enabled or disabled
    // timers.
    for (auto due = schedule_.NextDue(); due && *due <= end; due = schedule_.NextDue()) {
      // Set before the ticks run, since Changed hands this time to the schedule.
      now_ = *due;
      while (const auto tick = schedule_.Take(now_)) {
        tick->window->Tick(tick->timer);
        schedule_.Ran(*tick, true, now_);
      }
    }
    // With ticks due at 10 and 20, Advance(25) runs both and still ends at 25.
    now_ = end;
  }

  void Changed(const WindowModel& model, ElementId id, Property property) override {
    if (property == Property::kEnabled && model.At(id).layout.kind == Kind::kTimer) {
      schedule_.SetEnabled(model, id, model.Enabled(id), now_);
    }
  }

 private:
  WindowModel& window_;
  TimerSchedule schedule_;
  std::int64_t now_ = 0;
};

VirtualClock::VirtualClock(Session& session) : session_(&session) {}

VirtualClock::VirtualClock(WindowModel& window) : solo_(std::make_unique<Solo>(window)) {}

VirtualClock::~VirtualClock() = default;

std::int64_t VirtualClock::Now() const {
  return session_ != nullptr ? session_->Now() : solo_->Now();
}

void VirtualClock::Advance(std::int64_t ms) {
  if (solo_) return solo_->Advance(ms);
  const std::int64_t end = session_->Now() + ms;
  for (auto due = session_->NextDue(); due && *due <= end; due = session_->NextDue()) {
    session_->AdvanceTo(*due);
  }
  session_->AdvanceTo(end);
}

}  // namespace quiz::testing
