// The bare Qt Widgets baseline: a plain window of the hub's size with
// nothing in it. Each mode measures the figure the hub is compared with.
//
//   baseline_window startup       spawn to first paint of the window, in ms
//   baseline_window rest timer|bare STAY_MS
//                                 shown, prints "ready" and stays STAY_MS, with one
//                                 1 ms timer that does nothing or with none, while
//                                 bench_report measures it from outside
//   baseline_window memory        peak resident memory once shown and painted

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "bench/qt_measure.h"

namespace quiz::bench {
namespace {

constexpr int kHubWidth = 1018;
constexpr int kHubHeight = 716;

// Shows the window and runs the event loop until it has been painted.
bool ShowAndWaitForPaint(QWidget& window) {
  FirstPaintWatch painted([&window](const QWidget& w) { return &w == &window; });
  window.show();
  return painted.Wait(10'000);
}

int Startup(QWidget& window) {
  FirstPaintWatch painted([&window](const QWidget& w) { return &w == &window; });
  window.show();
  if (!painted.Wait(10'000)) return 1;
  PrintFigure("startup_ms", static_cast<double>(painted.PaintNs() - SpawnNs()) / 1e6);
  return 0;
}

int Rest(QWidget& window, bool with_timer, int stay_ms) {
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  timer.setInterval(1);
  QObject::connect(&timer, &QTimer::timeout, [] {});
  if (with_timer) timer.start();
  if (!ShowAndWaitForPaint(window)) return 1;
  std::printf("ready\n");
  std::fflush(stdout);
  RunFor(stay_ms);
  return 0;
}

int Memory(QWidget& window) {
  if (!ShowAndWaitForPaint(window)) return 1;
  RunFor(500);
  PrintFigure("peak_kb", static_cast<double>(StatusKb("VmHWM")));
  return 0;
}

}  // namespace
}  // namespace quiz::bench

int main(int argc, char** argv) {
  using namespace quiz::bench;
  const std::string_view mode = argc > 1 ? argv[1] : "";
  int qt_argc = 1;
  char* qt_argv[] = {argv[0], nullptr};
  QApplication app(qt_argc, qt_argv);
  QWidget window;
  window.setFixedSize(kHubWidth, kHubHeight);

  if (mode == "startup") return Startup(window);
  if (mode == "rest" && argc == 4) {
    return Rest(window, std::string_view(argv[2]) == "timer", std::atoi(argv[3]));
  }
  if (mode == "memory") return Memory(window);
  std::fprintf(stderr, "usage: baseline_window startup|rest timer|bare STAY_MS|memory\n");
  return 2;
}
