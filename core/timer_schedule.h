#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/window_model.h"

namespace quiz {

// When the timers of a set of windows tick, on one clock in ms that starts
// at 0 and only moves forward. An enabled timer ticks at every period
// boundary counted from when its window joined or from when it was last
// enabled; disabling stops it. Ticks never pile up: a late tick is followed
// by the first boundary after the time it ran.
//
// With parking, a timer whose tick changed nothing is parked: it is not due
// until something changes. Every handler is a fixed function of the state
// (the live windows' values and the ledger), so the ticks it skips could
// have changed nothing. After a change it is due again at its own next
// boundary, exactly as if it had gone on ticking.
class TimerSchedule {
 public:
  enum class Parking { kOn, kOff };
  // How the clock reaches a moment: stepping from one due tick to the next,
  // each run at the moment it falls due (a clock that is never late), or
  // waking at that moment, when every timer due by then ticks once, all at
  // that moment (a real clock, which wakes late).
  enum class Pace { kOnTime, kLate };

  struct Tick {
    WindowModel* window;
    ElementId timer;
  };
  // Runs the tick's handler; returns whether it changed anything.
  using Run = std::function<bool(const Tick&)>;

  explicit TimerSchedule(Parking parking = Parking::kOn) : parking_(parking) {}

  std::int64_t Now() const { return now_; }
  // The window's timers join; those enabled start a period now.
  void Add(WindowModel& window);
  void Remove(const WindowModel& window);
  // The timer's Enabled has just changed to this value.
  void SetEnabled(const WindowModel& window, ElementId timer, bool enabled);

  // The earliest time at which a timer is due; nullopt when every timer is
  // off or parked.
  std::optional<std::int64_t> NextDue() const;
  // Moves the clock to end (never back), running every tick due by then,
  // earliest first and, at equal times, in the order the timers joined.
  void RunUntil(std::int64_t end, Pace pace, const Run& run);
  // Something changed outside a tick (an input): every parked timer is due
  // again at its first boundary after now.
  void Unpark();

 private:
  struct Timer {
    WindowModel* window;
    ElementId id;
    std::uint64_t order;  // of joining, which breaks ties
    std::int64_t interval;
    std::int64_t origin;  // the start of its current run of periods
    std::int64_t due;
    bool enabled;
    bool parked;
  };

  // The first boundary of the timer after now, or at now too.
  static std::int64_t Boundary(const Timer& timer, std::int64_t now, bool at_now);
  void Start(Timer& timer) const;
  // The timer due earliest by now, its next tick moved to the first
  // boundary after now; nullptr when none is due.
  Timer* Take();
  // The tick of the timer of that order has run now. A tick that changed
  // nothing parks its timer; one that changed something brings every parked
  // timer back, those after it in the order still at now if a boundary
  // falls there, as they would have ticked after it.
  void Ran(std::uint64_t order, bool changed);

  Parking parking_;
  std::int64_t now_ = 0;
  std::uint64_t joined_ = 0;
  std::vector<Timer> timers_;  // in the order of joining
};

}  // namespace quiz
