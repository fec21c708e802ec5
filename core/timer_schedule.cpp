/*
 * Keeps the timers of the added windows in one list and works out which ticks next. RunUntil asks
 * NextDue for a time, moves the clock, lets Take pick the timer and set its next due, runs the
 * handler, and passes the outcome to Ran, which parks or wakes timers. Boundary keeps the dues on
 * the grid set by each timer's origin.
 */
#include "core/timer_schedule.h"

#include <algorithm>

namespace quiz {

std::int64_t TimerSchedule::Boundary(const Timer& timer, std::int64_t now, bool at_now) {
  if (now < timer.origin + timer.interval) return timer.origin + timer.interval;
  // With origin 1000, interval 250 and now 1600 this gives 2 whole periods, so the last boundary
  // is 1500 and the next due is 1750.
  const std::int64_t periods = (now - timer.origin) / timer.interval;
  const std::int64_t boundary = timer.origin + periods * timer.interval;
  return at_now && boundary == now ? boundary : boundary + timer.interval;
}

void TimerSchedule::Start(Timer& timer) const {
  timer.enabled = true;
  timer.parked = false;
  timer.origin = now_;
  timer.due = now_ + timer.interval;
}

void TimerSchedule::Add(WindowModel& window) {
  for (ElementId id : window.Elements()) {
    const Element& element = window.At(id);
    if (element.layout.kind != Kind::kTimer) continue;
    // The shortest period is 1 ms.
    Timer timer{.window = &window,
                .id = id,
                .order = joined_++,
                .interval = std::max(1, element.layout.interval),
                .origin = now_,
                .due = 0,
                .enabled = false,
                .parked = false};
    if (element.enabled) Start(timer);
    timers_.push_back(timer);
  }
}

void TimerSchedule::Remove(const WindowModel& window) {
  std::erase_if(timers_, [&](const Timer& t) { return t.window == &window; });
}

void TimerSchedule::SetEnabled(const WindowModel& window, ElementId timer, bool enabled) {
  for (Timer& t : timers_) {
    if (t.window != &window || t.id != timer) continue;
    if (enabled) {
      Start(t);
    } else {
      t.enabled = false;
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

void TimerSchedule::RunUntil(std::int64_t end, Pace pace, const Run& run) {
  for (auto due = NextDue(); due && *due <= end; due = NextDue()) {
    now_ = std::max(now_, pace == Pace::kOnTime ? *due : end);
    // Never null here: the clock has just reached at least the due time that NextDue reported.
    Timer* timer = Take();
    // Kept by value because the handler may lead to Add or Remove, which can move or erase the
    // entry behind the pointer.
    const std::uint64_t order = timer->order;
    Ran(order, run(Tick{timer->window, timer->id}));
  }
  now_ = std::max(now_, end);
}

TimerSchedule::Timer* TimerSchedule::Take() {
  Timer* first = nullptr;
  for (Timer& timer : timers_) {
    if (!timer.enabled || timer.parked || timer.due > now_) continue;
    // Timers stay in the order of joining, so the first of equal dues wins.
    if (first == nullptr || timer.due < first->due) first = &timer;
  }
  if (first != nullptr) first->due = Boundary(*first, now_, false);
  return first;
}

void TimerSchedule::Ran(std::uint64_t order, bool changed) {
  if (changed) {
    for (Timer& timer : timers_) {
      if (!timer.parked) continue;
      // Unparking does not touch origin, so the timer keeps its old rhythm.
      timer.parked = false;
      timer.due = Boundary(timer, now_, timer.order > order);
    }
    return;
  }
  if (parking_ == Parking::kOff) return;
  for (Timer& timer : timers_) {
    // If the handler removed its own window, no entry matches and nothing is parked.
    if (timer.order == order) timer.parked = true;
  }
}

void TimerSchedule::Unpark() {
  for (Timer& timer : timers_) {
    if (!timer.parked) continue;
    timer.parked = false;
    timer.due = Boundary(timer, now_, false);
  }
}

}  // namespace quiz
