// Costs of the model's hottest paths: the completion watcher's tick and the
// writes it repeats once the quiz is complete.
#include <benchmark/benchmark.h>

#include "core/session.h"
#include "tests/driver/script.h"
#include "tests/driver/virtual_clock.h"

namespace quiz {
namespace {

// A session played through to the final view, every tick delivered: the
// watcher is due every millisecond.
struct FinishedRun {
  FinishedRun() {
    session.Start();
    clock.Advance(4000);
    testing::PlayAllTickets(session, testing::kAllRight);
    clock.Advance(1001);
  }
  Session session{TimerSchedule::Parking::kOff};
  testing::VirtualClock clock{session};
};

// One millisecond of the session's time as the desktop's timer gives it:
// the watcher's tick (and, once a second, the results timers' ticks).
void BM_Timer22TickFinalView(benchmark::State& state) {
  FinishedRun run;
  std::int64_t now = run.session.Now();
  for (auto _ : state) run.session.AdvanceTo(++now);
}
BENCHMARK(BM_Timer22TickFinalView);

void BM_Timer22TickMenuView(benchmark::State& state) {
  Session session{TimerSchedule::Parking::kOff};
  testing::VirtualClock clock{session};
  session.Start();
  clock.Advance(4000);
  std::int64_t now = session.Now();
  for (auto _ : state) session.AdvanceTo(++now);
}
BENCHMARK(BM_Timer22TickMenuView);

// A window of one label whose own handler shows it, again and again.
class OneLabel : public WindowModel {
 public:
  OneLabel() : WindowModel({.name = "FormB"}, {{.name = "Label1"}}) {}
  void ShowAgain() { Show(label_); }

 protected:
  void OnClick(ElementId) override {}
  void OnTick(ElementId) override {}
  void OnCloseRequest() override {}

 private:
  ElementId label_ = Id("Label1");
};

void BM_UnchangedWrite(benchmark::State& state) {
  OneLabel window;
  for (auto _ : state) {
    window.ShowAgain();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_UnchangedWrite);

void BM_ReadEnabled(benchmark::State& state) {
  FinishedRun run;
  const Form1& hub = run.session.Hub();
  const ElementId button = hub.TicketButton(13);
  for (auto _ : state) benchmark::DoNotOptimize(hub.Enabled(button));
}
BENCHMARK(BM_ReadEnabled);

}  // namespace
}  // namespace quiz

BENCHMARK_MAIN();
