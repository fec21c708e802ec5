/*
 * Decides from moments in time alone whether a press of a button takes effect.
 */
#include "core/press_rules.h"

namespace quiz {

bool PressCounts(PressBy by, bool deliberate, const PressMoments& moments, std::int64_t now,
                 std::int64_t interval) {
  // The bound is exclusive: with an interval of 500, a press 499 ms later is still within, one 500
  // ms later is not.
  const auto within = [&](std::int64_t since) { return now - since < interval; };
  if (within(moments.shown) || within(moments.question_closed)) return false;
  return by == PressBy::kMouse || !deliberate || !within(moments.focused);
}

}  // namespace quiz
