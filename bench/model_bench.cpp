// Costs of the model's hottest paths: the completion watcher's tick and the
// writes it repeats once the quiz is complete.
#include <benchmark/benchmark.h>

#include "core/session.h"
#include "tests/driver/script.h"
#include "tests/driver/virtual_clock.h"

namespace quiz {
namespace {

// A session played through to the final view.
struct FinishedRun {
  FinishedRun() {
    session.Start();
    clock.Advance(4000);
    testing::PlayAllTickets(session, testing::kAllRight);
    clock.Advance(1001);
  }
  Session session;
  testing::VirtualClock clock{session};
};

void BM_Timer22TickFinalView(benchmark::State& state) {
  FinishedRun run;
  Form1& hub = run.session.Hub();
  const ElementId timer22 = hub.Id("Timer22");
  for (auto _ : state) hub.Tick(timer22);
}
BENCHMARK(BM_Timer22TickFinalView);

void BM_Timer22TickMenuView(benchmark::State& state) {
  Session session;
  testing::VirtualClock clock{session};
  session.Start();
  clock.Advance(4000);
  Form1& hub = session.Hub();
  const ElementId timer22 = hub.Id("Timer22");
  for (auto _ : state) hub.Tick(timer22);
}
BENCHMARK(BM_Timer22TickMenuView);

void BM_UnchangedWrite(benchmark::State& state) {
  FinishedRun run;
  Form1& hub = run.session.Hub();
  const ElementId frame2 = hub.Id("Frame2");
  for (auto _ : state) {
    hub.Show(frame2);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_UnchangedWrite);

void BM_ReadEnabled(benchmark::State& state) {
  FinishedRun run;
  Form1& hub = run.session.Hub();
  const ElementId button = hub.TicketButton(13);
  for (auto _ : state) benchmark::DoNotOptimize(hub.Enabled(button));
}
BENCHMARK(BM_ReadEnabled);

}  // namespace
}  // namespace quiz

BENCHMARK_MAIN();
