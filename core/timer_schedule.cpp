#include "core/timer_schedule.h"

#include <algorithm>

namespace quiz {

std::int64_t TimerSchedule::Boundary(const Timer& timer, std::int64_t now, bool at_now) {
  if (now < timer.origin + timer.interval) return timer.origin + timer.interval;
  const std::int64_t periods = (now - timer.origin) / timer.interval;
  const std::int64_t boundary = timer.origin + periods * timer.interval;
  return at_now && boundary == now ? boundary : boundary + timer.interval;
}

void TimerSchedule::Start(Timer& timer, std::int64_t now) {
  timer.enabled = true;
  timer.parked = false;
  timer.origin = now;
  timer.due = now + timer.interval;
}

void TimerSchedule::Add(WindowModel& window, std::int64_t now) {
  for (ElementId id : window.Elements()) {
    const Element& element = window.At(id);
    if (element.layout.kind != Kind::kTimer) continue;
    // The shortest period is 1 ms.
    Timer timer{.window = &window,
                .id = id,
                .order = joined_++,
                .interval = std::max(1, element.layout.interval),
                .origin = now,
                .due = 0,
                .enabled = false,
                .parked = false};
    if (element.enabled) Start(timer, now);
    timers_.push_back(timer);
  }
}

void TimerSchedule::Remove(const WindowModel& window) {
  std::erase_if(timers_, [&](const Timer& t) { return t.window == &window; });
}

void TimerSchedule::SetEnabled(const WindowModel& window, ElementId id, bool enabled, std::int64_t now) {
  for (Timer& timer : timers_) {
    if (timer.window != &window || timer.id != id) continue;
    if (enabled) {
      Start(timer, now);
    } else {
      timer.enabled = false;
    }
  }
}

std::optional<std::int64_t> TimerSchedule::NextDue() const {
  std::optional<std::int64_t> next;
  for (const Timer& timer : timers_) {
    if (timer.enabled && !timer.parked && (!next || timer.due < *next)) next = timer.due;
  }
  return next;
}

std::optional<TimerSchedule::Tick> TimerSchedule::Take(std::int64_t now) {
  Timer* first = nullptr;
  for (Timer& timer : timers_) {
    if (!timer.enabled || timer.parked || timer.due > now) continue;
    // Timers stay in the order of joining, so the first of equal dues wins.
    if (first == nullptr || timer.due < first->due) first = &timer;
  }
  if (first == nullptr) return std::nullopt;
  first->due = Boundary(*first, now, false);
  return Tick{first->window, first->id, first->order};
}

void TimerSchedule::Ran(const Tick& tick, bool changed, std::int64_t now) {
  if (changed) {
    for (Timer& timer : timers_) {
      if (!timer.parked) continue;
      timer.parked = false;
      timer.due = Boundary(timer, now, timer.order > tick.order);
    }
    return;
  }
  if (parking_ == Parking::kOff) return;
  for (Timer& timer : timers_) {
    if (timer.order == tick.order) timer.parked = true;
  }
}

void TimerSchedule::Unpark(std::int64_t now) {
  for (Timer& timer : timers_) {
    if (!timer.parked) continue;
    timer.parked = false;
    timer.due = Boundary(timer, now, false);
  }
}

}  // namespace quiz
