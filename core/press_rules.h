#pragma once

#include <cstdint>
#include <limits>

namespace quiz {

// When a real press of a button counts: the reading of input by its moments
// that needs no toolkit. Every moment is on the desktop's clock in ms, and
// interval is the desktop's double-click interval.
//
// No press counts within the interval of its button appearing (the second
// click or tap of a double one that brought the button up), nor within the
// interval of a question closing (the second tap of a double one that
// answered it would land in the window below). A key press on a deliberate
// button, one whose choice cannot be undone, counts only once the focus has
// stood on it for the interval: a key typed in the same breath as the one
// that brought the focus there presses nothing. The mouse points where it
// means, so the focus does not count for it.
enum class PressBy { kKey, kMouse };

struct PressMoments {
  std::int64_t shown;            // the button last appeared
  std::int64_t focused;          // the keyboard focus last came to it
  std::int64_t question_closed;  // a question of the run last closed
};

// A moment long before any input.
inline constexpr std::int64_t kLongAgo = std::numeric_limits<std::int64_t>::min() / 2;

bool PressCounts(PressBy by, bool deliberate, const PressMoments& moments, std::int64_t now,
                 std::int64_t interval);

// Whether an arrow key may take the focus to the button. Arrows move the
// focus as Tab does, but a student reaches for them to make sure of where
// the focus is, not to choose: they never bring it to a deliberate button.
// Tab, Shift+Tab and the mouse still do.
constexpr bool ArrowMayFocus(bool deliberate) { return !deliberate; }

}  // namespace quiz
