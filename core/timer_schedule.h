#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/window_model.h"

namespace quiz {

// When the timers of a set of windows tick, in ms on one clock. An enabled
// timer ticks at every period boundary counted from when its window joined
// or from when it was last enabled; disabling stops it. Ticks never pile up:
// a late tick is followed by the first boundary after the time it ran.
//
// With parking, a timer whose tick changed nothing is parked: it is not due
// until something changes. Every handler is a fixed function of the state
// (the live windows' values and the ledger), so the ticks it skips could
// have changed nothing. After a change it is due again at its own next
// boundary, exactly as if it had gone on ticking.
class TimerSchedule {
 public:
  enum class Parking { kOn, kOff };

  // One tick: the timer, and its place in the order of joining, which breaks
  // ties between timers due at the same time.
  struct Tick {
    WindowModel* window;
    ElementId timer;
    std::uint64_t order;
  };

  explicit TimerSchedule(Parking parking = Parking::kOn) : parking_(parking) {}

  // The window's timers join; those enabled start a period at now.
  void Add(WindowModel& window, std::int64_t now);
  void Remove(const WindowModel& window);
  // The timer's Enabled has just changed to this value.
  void SetEnabled(const WindowModel& window, ElementId timer, bool enabled, std::int64_t now);

  // The earliest time at which a timer is due; nullopt when every timer is
  // off or parked.
  std::optional<std::int64_t> NextDue() const;
  // Takes the timer due earliest at or before now, and moves its next tick
  // to the first boundary after now; nullopt when none is due.
  std::optional<Tick> Take(std::int64_t now);
  // The tick that Take gave has run at now. A tick that changed nothing
  // parks its timer; one that changed something brings every parked timer
  // back, those after it in the order still at now if a boundary falls
  // there, as they would have ticked after it.
  void Ran(const Tick& tick, bool changed, std::int64_t now);
  // Something changed outside a tick (an input): every parked timer is due
  // again at its first boundary after now.
  void Unpark(std::int64_t now);

 private:
  struct Timer {
    WindowModel* window;
    ElementId id;
    std::uint64_t order;
    std::int64_t interval;
    std::int64_t origin;  // the start of its current run of periods
    std::int64_t due;
    bool enabled;
    bool parked;
  };

  // The first boundary of the timer after now, or at now too.
  static std::int64_t Boundary(const Timer& timer, std::int64_t now, bool at_now);
  void Start(Timer& timer, std::int64_t now);

  Parking parking_;
  std::uint64_t joined_ = 0;
  std::vector<Timer> timers_;
};

}  // namespace quiz
