/*
 * Feeds sequences of ticket numbers to a fresh ScoreLedger through AddPoint and checks its text
 * and numeric readings against each other. The table cases compare the texts of tickets 1 to 13
 * and of the total, then require the numeric total to equal the sum of the ticket scores. The
 * single tests separate an unset score from zero and try ticket numbers outside that range.
 */
#include "core/score_ledger.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace quiz {
namespace {

struct LedgerCase {
  const char* name;
  std::vector<int> points;           // AddPoint calls, in order
  std::map<int, std::string> texts;  // TicketText expected where not "0"
  std::string total;
};

std::vector<int> ThreeEach() {
  std::vector<int> points;
  for (int round = 0; round < 3; ++round) {
    // A round gives each ticket one point, so the 39 calls interleave the tickets instead of
    // finishing one before the next.
    for (int k = 13; k >= 1; --k) points.push_back(k);
  }
  return points;
}

class LedgerTest : public ::testing::TestWithParam<LedgerCase> {};

TEST_P(LedgerTest, TextsFollowThePoints) {
  const LedgerCase& c = GetParam();
  ScoreLedger ledger;
  for (int k : c.points) ledger.AddPoint(k);
  for (int k = 1; k <= 13; ++k) {
    const auto it = c.texts.find(k);
    EXPECT_EQ(ledger.TicketText(k), it == c.texts.end() ? "0" : it->second) << "ticket " << k;
  }
  EXPECT_EQ(ledger.TotalText(), c.total);
  int sum = 0;
  // An unset score counts as 0 here, so the Fresh case compares 0 with 0 although its total text
  // is empty.
  for (int k = 1; k <= 13; ++k) sum += ledger.TicketScore(k).ValueOrZero();
  EXPECT_EQ(ledger.TotalScore().ValueOrZero(), sum);
}

std::map<int, std::string> AllThree() {
  std::map<int, std::string> texts;
  for (int k = 1; k <= 13; ++k) texts[k] = "3";
  return texts;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LedgerTest,
    ::testing::Values(LedgerCase{"Fresh", {}, {}, ""}, LedgerCase{"OnePoint", {5}, {{5, "1"}}, "1"},
                      LedgerCase{"AllThirtyNine", ThreeEach(), AllThree(), "39"},
                      LedgerCase{"TwoDigitTotal",
                                 {1, 1, 4, 7, 7, 7, 12, 13, 13, 2},
                                 {{1, "2"}, {2, "1"}, {4, "1"}, {7, "3"}, {12, "1"}, {13, "2"}},
                                 "10"}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST(ScoreLedger, UnsetIsNotZero) {
  ScoreLedger ledger;
  EXPECT_FALSE(ledger.TotalScore().IsSet());
  EXPECT_FALSE(ledger.TicketScore(3).IsSet());
  ledger.AddPoint(3);
  EXPECT_TRUE(ledger.TicketScore(3).IsSet());
  EXPECT_FALSE(ledger.TicketScore(4).IsSet());
}

TEST(ScoreLedger, TicketOutsideRangeChangesNothing) {
  ScoreLedger ledger;
  ledger.AddPoint(0);
  ledger.AddPoint(14);
  // One booked point would turn the total into "1".
  EXPECT_EQ(ledger.TotalText(), "");
  EXPECT_EQ(ledger.TicketText(0), "0");
}

}  // namespace
}  // namespace quiz
