// Parking changes nothing that can be seen: seeded random traces, each played
// once with every tick delivered and once with parking, must give the same
// changes at the same moments and end in the same state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/session.h"
#include "tests/driver/script.h"
#include "tests/driver/virtual_clock.h"

// Fewer in the sanitizer build, where a trace takes ten times as long.
#ifndef QUIZ_PARKING_TRACES
#define QUIZ_PARKING_TRACES 10000
#endif

namespace quiz {
namespace {

using testing::Describe;
using testing::Step;

using Parking = TimerSchedule::Parking;

using Trace = std::vector<Step>;

std::string Value(const Element& element, Property property) {
  switch (property) {
    case Property::kVisible:
      return element.visible ? "true" : "false";
    case Property::kEnabled:
      return element.enabled ? "true" : "false";
    case Property::kBackColor:
      return element.back_color ? std::to_string(*element.back_color) : "default";
    case Property::kText:
      return "\"" + element.text + "\"";
    case Property::kCaption:
      return "\"" + element.caption + "\"";
  }
  return "";
}

// Every change of every live window, as "time window.element.property=value",
// and the windows' coming and going.
class ChangeLog final : public Session::Observer, public WindowObserver {
 public:
  explicit ChangeLog(Session& session) : session_(session) {
    session_.AddObserver(this);
    session_.Hub().AddObserver(this);
  }
  ~ChangeLog() {
    for (const WindowModel* window : session_.Windows()) window->RemoveObserver(this);
    session_.RemoveObserver(this);
  }
  ChangeLog(const ChangeLog&) = delete;
  ChangeLog& operator=(const ChangeLog&) = delete;

  void Opened(const WindowModel& window) override {
    window.AddObserver(this);
    Add("opened " + std::string(window.Name()));
  }
  void Destroyed(const WindowModel& window) override {
    Add("destroyed " + std::string(window.Name()));
  }
  void Ended() override { Add("ended"); }
  void Changed(const WindowModel& model, ElementId id, Property property) override {
    static constexpr const char* kNames[] = {"Visible", "Enabled", "BackColor", "Text", "Caption"};
    const Element& element = model.At(id);
    Add(std::string(model.Name()) + "." + std::string(element.layout.name) + "." +
        kNames[static_cast<int>(property)] + "=" + Value(element, property));
  }

  std::vector<std::string> lines;

 private:
  void Add(const std::string& what) {
    lines.push_back(std::to_string(session_.Now()) + " " + what);
  }
  Session& session_;
};

// Every value of every live window, the tallies, the time and whether the
// run has ended.
std::string EndState(Session& session) {
  std::ostringstream out;
  out << "t=" << session.Now() << (session.Ended() ? " ended" : "") << " total "
      << session.Ledger().TotalText();
  for (int k = 1; k <= kTicketCount; ++k) out << " " << session.Ledger().TicketText(k);
  for (const WindowModel* window : session.Windows()) {
    for (ElementId id = 0; id < window->Count(); ++id) {
      const Element& e = window->At(id);
      out << "\n" << window->Name() << "." << e.layout.name;
      for (Property p : {Property::kVisible, Property::kEnabled, Property::kBackColor,
                         Property::kText, Property::kCaption}) {
        out << " " << Value(e, p);
      }
    }
  }
  return out.str();
}

void Apply(Session& session, testing::VirtualClock& clock, const Step& step) {
  switch (step.kind) {
    case Step::kAdvance:
      clock.Advance(step.ms);
      break;
    case Step::kClose:
      testing::RequestClose(session, step.window);
      break;
    case Step::kClick:
      // The traces name any button of any ticket window: one that the
      // window lacks gets nothing.
      if (const WindowModel* window = testing::FindWindow(session, step.window);
          window != nullptr && window->Find(step.element)) {
        testing::Click(session, step.window, step.element);
      }
      break;
  }
}

struct Outcome {
  std::vector<std::string> changes;
  std::string end;
};

Outcome Play(const Trace& trace, Parking parking) {
  Session session(parking);
  testing::VirtualClock clock(session);
  Outcome outcome;
  {
    ChangeLog log(session);
    session.Start();
    for (const Step& step : trace) Apply(session, clock, step);
    outcome.changes = std::move(log.lines);
  }
  outcome.end = EndState(session);
  return outcome;
}

// The first difference between the two plays of a trace, or "".
std::string Difference(const Trace& trace) {
  const Outcome every = Play(trace, Parking::kOff);
  const Outcome parked = Play(trace, Parking::kOn);
  const std::size_t n = std::min(every.changes.size(), parked.changes.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (every.changes[i] != parked.changes[i]) {
      return "change " + std::to_string(i) + ": every tick \"" + every.changes[i] +
             "\", parked \"" + parked.changes[i] + "\"";
    }
  }
  if (every.changes.size() > n) return "only with every tick: \"" + every.changes[n] + "\"";
  if (parked.changes.size() > n) return "only with parking: \"" + parked.changes[n] + "\"";
  if (every.end != parked.end)
    return "the end states differ:\n" + every.end + "\n--\n" + parked.end;
  return "";
}

// A trace that still differs, made short: runs of steps dropped, adjacent
// advances merged (which keeps every later step at its moment), advances
// made shorter, until none of these helps.
Trace Shrink(Trace trace) {
  const auto still_differs = [](const Trace& t) { return !Difference(t).empty(); };
  for (std::size_t before = trace.size() + 1; trace.size() < before;) {
    before = trace.size();
    for (std::size_t chunk = std::max<std::size_t>(1, trace.size() / 2); chunk >= 1; chunk /= 2) {
      for (std::size_t at = 0; at + chunk <= trace.size();) {
        Trace shorter = trace;
        shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(at),
                      shorter.begin() + static_cast<std::ptrdiff_t>(at + chunk));
        if (still_differs(shorter)) {
          trace = std::move(shorter);
        } else {
          at += chunk;
        }
      }
    }
    for (std::size_t i = 0; i + 1 < trace.size();) {
      if (trace[i].kind != Step::kAdvance || trace[i + 1].kind != Step::kAdvance) {
        ++i;
        continue;
      }
      Trace merged = trace;
      merged[i].ms += merged[i + 1].ms;
      merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(i + 1));
      if (still_differs(merged)) {
        trace = std::move(merged);
      } else {
        ++i;
      }
    }
  }
  for (Step& step : trace) {
    while (step.kind == Step::kAdvance && step.ms > 0) {
      const int ms = step.ms;
      step.ms /= 2;
      if (!still_differs(trace)) {
        step.ms = ms;
        break;
      }
    }
  }
  return trace;
}

// A random trace, its steps chosen against a run of their own: clicks
// mostly on what a user could click and sometimes on anything (hidden and
// disabled elements, windows that are gone), close requests, and advances
// of 0 to 5000 ms, most of them short. Half of the traces first make
// progress for 70 to 100 steps (short advances, clickable elements only),
// so that what follows often happens near or after the end of the quiz.
// The exits end the run at once; few of them pass.
Trace RandomTrace(std::uint64_t seed, bool& reached_final) {
  std::mt19937_64 rng(seed);
  const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  Session session;
  testing::VirtualClock clock(session);
  session.Start();
  Trace trace;
  const int progress = below(2) == 0 ? 70 + below(31) : 0;
  const int length = progress + 1 + below(200);
  while (static_cast<int>(trace.size()) < length && !session.Ended()) {
    const bool progressing = static_cast<int>(trace.size()) < progress;
    const int roll = progressing ? (below(100) < 15 ? 0 : 45) : below(100);
    Step step{Step::kAdvance, "", "", 0};
    const std::vector<const WindowModel*> windows = session.Windows();
    const WindowModel& window =
        *windows[static_cast<std::size_t>(below(static_cast<int>(windows.size())))];
    const bool hub = &window == &session.Hub();
    if (roll < 40) {
      const int size = progressing ? 0 : below(100);
      step.ms = size < 70 ? below(21) : size < 97 ? below(1001) : below(5001);
    } else if (roll < 42) {
      step = {Step::kClose, std::string(window.Name()), "", 0};
    } else if (roll < 45) {
      step = {Step::kClick, "Form" + std::to_string(2 + below(13)),
              "Command" + std::to_string(1 + below(14)), 0};
    } else {
      std::vector<ElementId> pool;
      for (ElementId id : window.Elements()) {
        if (roll >= 85 || window.Clickable(id)) pool.push_back(id);
      }
      if (!pool.empty()) {
        const Element& element =
            window.At(pool[static_cast<std::size_t>(below(static_cast<int>(pool.size())))]);
        const std::string_view name = element.layout.name;
        const bool exit = hub && (name == "end" || name == "Command99");
        if (!exit || (!progressing && below(100) < 3)) {
          step = {Step::kClick, std::string(window.Name()), std::string(name), 0};
        }
      }
    }
    Apply(session, clock, step);
    trace.push_back(step);
  }
  reached_final = session.Hub().Visible(session.Hub().Id("Command99"));
  return trace;
}

std::uint64_t BaseSeed() {
  const char* env = std::getenv("QUIZ_RANDOM_SEED");
  return env != nullptr ? std::strtoull(env, nullptr, 10) : 20261222;
}

// The traces are split into shards so that the test runner can play them
// side by side.
constexpr int kShards = 10;

class ParkingTest : public ::testing::TestWithParam<int> {};

TEST_P(ParkingTest, EveryTickAndParkedGiveTheSameChangesAtTheSameTimes) {
  const int per_shard = QUIZ_PARKING_TRACES / kShards;
  int finals = 0;
  for (int i = 0; i < per_shard; ++i) {
    const std::uint64_t seed = BaseSeed() + static_cast<std::uint64_t>(GetParam() * per_shard + i);
    bool reached_final = false;
    const Trace trace = RandomTrace(seed, reached_final);
    finals += reached_final ? 1 : 0;
    if (Difference(trace).empty()) continue;
    const Trace shrunk = Shrink(trace);
    std::ostringstream report;
    report << "seed " << seed << " (QUIZ_RANDOM_SEED=" << BaseSeed() << ", trace "
           << GetParam() * per_shard + i << "): " << Difference(shrunk)
           << "\nshortest trace found:\n";
    for (const Step& step : shrunk) report << "  " << Describe(step) << "\n";
    FAIL() << report.str();
  }
  // The traces are only worth something if some of them play a whole quiz.
  EXPECT_GT(finals, 0) << "no trace reached the final view";
}

INSTANTIATE_TEST_SUITE_P(Traces, ParkingTest, ::testing::Range(0, kShards));

}  // namespace
}  // namespace quiz
