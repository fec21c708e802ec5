#pragma once

#include <cstdint>
#include <memory>

#include "core/window_model.h"
#include "core/session.h"

namespace quiz::testing {

// Virtual time for tests and benchmarks: time moves only when Advance is
// called, and every tick runs at the exact moment it falls due.
class VirtualClock {
 public:
  // Drives the session's timers, stepping from one due time to the next.
  explicit VirtualClock(Session& session);
  // Drives the timers of one window on its own, from time 0, with no
  // parking: every tick is delivered.
  explicit VirtualClock(WindowModel& window);
  ~VirtualClock();
  VirtualClock(const VirtualClock&) = delete;
  VirtualClock& operator=(const VirtualClock&) = delete;

  std::int64_t Now() const;
  // Runs every tick that falls due up to Now() + ms, in time order. Once the
  // session's run has ended, time stands still.
  void Advance(std::int64_t ms);

 private:
  class Solo;

  Session* session_ = nullptr;
  std::unique_ptr<Solo> solo_;
};

}  // namespace quiz::testing
