/*
 * Keeps each ticket's points and the running total in step, and renders them as text, where an
 * unscored ticket reads "0" but an unscored total is empty.
 */
#include "core/score_ledger.h"

namespace quiz {

namespace {

bool ValidTicket(int k) { return k >= 1 && k <= kTicketCount; }

// Plain decimal digits, independent of the locale.
std::string Decimal(int value) { return std::to_string(value); }

}  // namespace

void ScoreLedger::AddPoint(int k) {
  if (!ValidTicket(k)) return;
  // Ticket 1 uses slot 0 and ticket 13 slot 12, which leaves slot 13 for the total.
  tallies_[static_cast<std::size_t>(k - 1)].AddOne();
  tallies_[kTicketCount].AddOne();
}

std::string ScoreLedger::TicketText(int k) const {
  if (!ValidTicket(k)) return "0";
  return Decimal(TicketScore(k).ValueOrZero());
}

std::string ScoreLedger::TotalText() const {
  const Tally& total = TotalScore();
  if (!total.IsSet()) return "";
  return Decimal(total.ValueOrZero());
}

}  // namespace quiz
