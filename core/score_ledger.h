#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/quiz.h"

namespace quiz {

// The value of one tally: unset until its first point, then a 16-bit count.
// Unset is a state of its own, not the number 0.
class Tally {
 public:
  bool IsSet() const { return value_.has_value(); }
  // The count, with an unset tally read as 0.
  std::int16_t ValueOrZero() const { return value_.value_or(0); }
  void AddOne() { value_ = static_cast<std::int16_t>(ValueOrZero() + 1); }
  friend bool operator==(const Tally&, const Tally&) = default;

 private:
  std::optional<std::int16_t> value_;
};

// The points of one run: the score of ticket k in slot k - 1, the total
// after the last ticket.
// One ledger exists per run and is shared by reference.
class ScoreLedger {
 public:
  // One point for ticket k (1..kTicketCount) and one for the total, in one step.
  // A ticket number outside 1..kTicketCount is ignored.
  void AddPoint(int k);
  // "0" while ticket k has no point, else its points in decimal.
  std::string TicketText(int k) const;
  // "" while no point has been earned, else the total in decimal.
  std::string TotalText() const;

  const Tally& TicketScore(int k) const { return tallies_[static_cast<std::size_t>(k - 1)]; }
  const Tally& TotalScore() const { return tallies_[kTicketCount]; }

 private:
  std::array<Tally, kTicketCount + 1> tallies_;
};

}  // namespace quiz
