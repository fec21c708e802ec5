/*
 * Turns Advance calls into timer ticks on the followed windows. Opened and Changed arm a timer
 * when it is enabled, Disarm and Destroyed drop it, and Advance repeatedly ticks the earliest due
 * one.
 */
#include "core/virtual_clock.h"

#include <algorithm>

namespace quiz {

VirtualClock::VirtualClock(Session& session) : session_(&session) {
  session_->AddObserver(this);
  for (Screen* window : session_->Windows()) Opened(*window);
}

VirtualClock::VirtualClock(Screen& window) { Opened(window); }

VirtualClock::~VirtualClock() {
  for (Screen* window : windows_) window->RemoveObserver(this);
  if (session_ != nullptr) session_->RemoveObserver(this);
}

void VirtualClock::Opened(Screen& window) {
  windows_.push_back(&window);
  window.AddObserver(this);
  for (ElementId id = 1; id < window.Count(); ++id) {
    if (window.At(id).layout.kind == Kind::kTimer && window.Enabled(id)) Arm(window, id);
  }
}

void VirtualClock::Destroyed(Screen& window) {
  window.RemoveObserver(this);
  windows_.erase(std::remove(windows_.begin(), windows_.end(), &window), windows_.end());
  std::erase_if(timers_, [&](const Timer& t) { return t.window == &window; });
}

void VirtualClock::Changed(const Screen& screen, ElementId id, Property property) {
  if (property != Property::kEnabled || screen.At(id).layout.kind != Kind::kTimer) return;
  // Only a real change arrives here: enabling starts a new period.
  if (screen.Enabled(id)) {
    // The notice carries a const window, while a tick needs a mutable one, so the pointer is
    // looked up in the list.
    for (Screen* window : windows_) {
      if (window == &screen) Arm(*window, id);
    }
  } else {
    Disarm(screen, id);
  }
}

void VirtualClock::Arm(Screen& window, ElementId id) {
  // Dropping the old entry first leaves at most one per timer, so enabling again restarts its
  // period.
  Disarm(window, id);
  timers_.push_back({&window, id, now_ + window.At(id).layout.interval});
}

void VirtualClock::Disarm(const Screen& window, ElementId id) {
  std::erase_if(timers_, [&](const Timer& t) { return t.window == &window && t.id == id; });
}

void VirtualClock::Advance(std::int64_t ms) {
  const std::int64_t end = now_ + ms;
  while (!RunEnded()) {
    auto next = std::min_element(timers_.begin(), timers_.end(),
                                 [](const Timer& a, const Timer& b) { return a.due < b.due; });
    if (next == timers_.end() || next->due > end) break;
    now_ = next->due;
    Screen& window = *next->window;
    const ElementId id = next->id;
    // Set before the tick, so that a handler that disables and enables its timer has the last word
    // on the due time.
    next->due += window.At(id).layout.interval;
    window.Tick(id);  // may disarm or destroy; the iterator is not used again
  }
  // After the run ends, the clock stays at the tick that ended it.
  if (!RunEnded()) now_ = end;
}

}  // namespace quiz
