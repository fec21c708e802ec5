#pragma once

#include <cstdint>

#include "core/session.h"

namespace quiz::testing {

// Virtual time for tests and benchmarks: time moves only when Advance is
// called, and every tick runs at the exact moment it falls due.
class VirtualClock {
 public:
  explicit VirtualClock(Session& session) : session_(session) {}

  std::int64_t Now() const { return session_.Now(); }
  // Runs every tick that falls due up to Now() + ms, in time order. Once the
  // session's run has ended, time stands still.
  void Advance(std::int64_t ms) { session_.RunUntil(session_.Now() + ms); }

 private:
  Session& session_;
};

}  // namespace quiz::testing
