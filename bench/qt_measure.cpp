/*
 * Times a Qt program from inside its own process: it reads the clock and memory figures, runs the
 * event loop for a bounded time and catches a first paint with an application-wide event filter.
 * FirstPaintWatch::Wait rests on RunUntil and that on RunFor, so paint events reach the filter
 * while the caller waits. The application object must exist before a watch is made.
 */
#include "bench/qt_measure.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <utility>

namespace quiz::bench {

std::int64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

double MsSince(std::int64_t start_ns) {
  return static_cast<double>(MonotonicNs() - start_ns) / 1e6;
}

long StatusKb(std::string_view field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The colon must follow at once, so a field that is only the start of a longer name does not
    // match.
    if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
      return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    }
  }
  return -1;
}

void RunFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

bool RunUntil(const std::function<bool()>& done, int timeout_ms) {
  const std::int64_t start = MonotonicNs();
  while (!done() && MsSince(start) < timeout_ms) RunFor(2);
  // Asked again, since the last turn of the loop may have met the condition just as time ran out.
  return done();
}

void PrintFigure(std::string_view name, double value) {
  std::printf("figure %.*s %.6g\n", static_cast<int>(name.size()), name.data(), value);
  std::fflush(stdout);
}

FirstPaintWatch::FirstPaintWatch(Condition condition) : condition_(std::move(condition)) {
  QCoreApplication::instance()->installEventFilter(this);
}

FirstPaintWatch::~FirstPaintWatch() { QCoreApplication::instance()->removeEventFilter(this); }

bool FirstPaintWatch::Wait(int timeout_ms) {
  return RunUntil([this] { return Seen(); }, timeout_ms);
}

// Stamps the time before the widget handles the event, and returns false so that the painting goes
// on.
bool FirstPaintWatch::eventFilter(QObject* watched, QEvent* event) {
  if (paint_ns_ < 0 && event->type() == QEvent::Paint && watched->isWidgetType()) {
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    if (condition_(*window)) paint_ns_ = MonotonicNs();
  }
  return false;
}

}  // namespace quiz::bench
