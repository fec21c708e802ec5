// Random use of the whole model: clicks on any element of any window (hidden,
// disabled and destroyed ones included), menu items, close requests and clock
// advances, with the run's invariants checked after every event.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/hub_layout.h"
#include "core/palette.h"
#include "core/session.h"
#include "test_support.h"
#include "tests/driver/script.h"
#include "tests/driver/virtual_clock.h"

namespace quiz {
namespace {

using testing::Describe;
using testing::Step;

// One run at a time; an exit starts a new run, as a user starting the program again.
class QuizRun {
 public:
  QuizRun() { Restart(); }

  void Apply(const Step& e) {
    if (e.kind == Step::kAdvance) {
      clock_->Advance(e.ms);
    } else if (e.kind == Step::kClose) {
      testing::RequestClose(*session_, e.window);
    } else {
      testing::Click(*session_, e.window, e.element);
    }
    if (session_->Ended()) Restart();
  }

  // The first broken invariant, or nothing.
  std::optional<std::string> Check() {
    const Form1& hub = session_->Hub();
    const ScoreLedger& ledger = session_->Ledger();
    int sum = 0;
    for (int k = 1; k <= 13; ++k) {
      const int points = ledger.TicketScore(k).ValueOrZero();
      if (points < tallies_[static_cast<std::size_t>(k - 1)]) return "ticket tally shrank";
      if (points < 0 || points > 3) return "ticket tally out of bounds";
      if (ledger.TicketScore(k).IsSet() && points == 0) return "set tally holds 0";
      tallies_[static_cast<std::size_t>(k - 1)] = points;
      sum += points;
    }
    if (ledger.TotalScore().ValueOrZero() != sum) return "total is not the sum";
    if (ledger.TotalScore().IsSet() != (sum > 0)) return "total set without a point";
    const bool ticket_open = session_->Ticket() != nullptr;
    if (ticket_open == hub.Visible(WindowModel::kWindow)) {
      return "a ticket window must exist exactly while the hub is hidden";
    }
    if (session_->Question() != nullptr && !hub.Visible(WindowModel::kWindow)) {
      return "the question whether to end is open over a hidden hub";
    }
    for (int k = 1; k <= 13; ++k) {
      const ElementId button = hub.TicketButton(k);
      const bool taken = !hub.Enabled(button);
      if (taken_[static_cast<std::size_t>(k - 1)] && !taken) return "a taken ticket came back";
      if (taken && hub.At(button).back_color != palette::kRed) return "a taken ticket not red";
      taken_[static_cast<std::size_t>(k - 1)] = taken;
    }
    if (hub.Visible(WindowModel::kWindow) && hub.Visible(hub.Id("Frame2")) &&
        hub.At(hub.Id("Label23")).caption != ledger.TotalText()) {
      return "the final view shows another total than the ledger's";
    }
    const std::set<std::string> view = testing::HubView(hub);
    std::set<std::string> menu_over_final = testing::kMenuView;
    menu_over_final.insert({"Frame2", "Command99"});
    // The last row is the moment between "Скрыть" in the final view and the
    // next watcher tick.
    for (const auto* row : {&testing::kCreditsView, &testing::kMenuView, &testing::kAboutView,
                            &testing::kFinalView, &testing::kAboutOverFinalView,
                            static_cast<const std::set<std::string>*>(&menu_over_final)}) {
      if (view == *row) return std::nullopt;
    }
    return "the hub shows no known view";
  }

  Session& session() { return *session_; }

 private:
  void Restart() {
    clock_.reset();
    session_ = std::make_unique<Session>();
    clock_ = std::make_unique<testing::VirtualClock>(*session_);
    session_->Start();
    tallies_ = {};
    taken_ = {};
  }

  std::unique_ptr<Session> session_;
  std::unique_ptr<testing::VirtualClock> clock_;
  std::array<int, 13> tallies_{};
  std::array<bool, 13> taken_{};
};

// Replays events on a fresh run; returns the index of the first event after
// which an invariant broke, with its message.
std::optional<std::pair<std::size_t, std::string>> Replay(const std::vector<Step>& events) {
  QuizRun run;
  for (std::size_t i = 0; i < events.size(); ++i) {
    run.Apply(events[i]);
    if (auto failure = run.Check()) return std::make_pair(i, *failure);
  }
  return std::nullopt;
}

// Drops events one at a time while the run still fails.
std::vector<Step> Shrink(std::vector<Step> events) {
  for (std::size_t i = events.size(); i-- > 0;) {
    std::vector<Step> shorter = events;
    shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(i));
    if (auto failure = Replay(shorter)) {
      shorter.resize(failure->first + 1);
      events = std::move(shorter);
      i = std::min(i, events.size());
    }
  }
  return events;
}

Step RandomEvent(std::mt19937_64& rng, QuizRun& run) {
  std::uniform_int_distribution<int> percent(0, 99);
  const int roll = percent(rng);
  if (roll < 35) {
    const int size = percent(rng);
    const int ms = size < 70   ? 1 + size % 20
                   : size < 95 ? 1 + percent(rng) * 15
                               : 1 + percent(rng) * 50;
    return {Step::kAdvance, "", "", ms};
  }
  const std::vector<const WindowModel*> windows = run.session().Windows();
  const WindowModel& window =
      *windows[std::uniform_int_distribution<std::size_t>(0, windows.size() - 1)(rng)];
  if (roll < 37) {
    return {Step::kClose, std::string(window.Name()), "", 0};
  }
  // A window that no longer exists: a stale name from an earlier ticket.
  if (roll < 40) {
    const int k = 1 + percent(rng) % 13;
    return {Step::kClick, "Form" + std::to_string(k + 1), "Command5", 0};
  }
  std::vector<ElementId> pool;
  for (ElementId id : window.Elements()) {
    // Mostly what a user could click, so that runs reach the final view.
    if (roll >= 75 || window.Clickable(id)) pool.push_back(id);
  }
  if (pool.empty()) return {Step::kAdvance, "", "", 1};
  ElementId id = pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(rng)];
  // Exits end the run at once; let most of them pass by.
  const std::string_view name = window.At(id).layout.name;
  if (window.Name() == "Form1" && (name == "end" || name == "Command99") && percent(rng) < 95) {
    return {Step::kAdvance, "", "", 1};
  }
  return {Step::kClick, std::string(window.Name()), std::string(name), 0};
}

TEST(RandomRun, InvariantsHoldUnderRandomUse) {
  const char* env = std::getenv("QUIZ_RANDOM_SEED");
  const std::uint64_t seed = env != nullptr ? std::strtoull(env, nullptr, 10) : 20261222;
  constexpr int kEvents = 120000;
  std::mt19937_64 rng(seed);
  QuizRun run;
  std::vector<Step> events;
  events.reserve(kEvents);
  int finals = 0;
  for (int i = 0; i < kEvents; ++i) {
    events.push_back(RandomEvent(rng, run));
    run.Apply(events.back());
    if (testing::HubView(run.session().Hub()) == testing::kFinalView) ++finals;
    if (auto failure = run.Check()) {
      std::ostringstream report;
      report << "seed " << seed << ": " << *failure << " after event " << i
             << "; shortest event list found:\n";
      for (const Step& e : Shrink(events)) report << "  " << Describe(e) << "\n";
      FAIL() << report.str();
    }
  }
  // The walk is only worth something if it reached the end of a quiz.
  EXPECT_GT(finals, 0) << "seed " << seed;
}

}  // namespace
}  // namespace quiz
