#pragma once

// Measuring tools shared by the hub benchmark and the bare-window baseline.
// Each program prints its results as lines "figure <name> <value>" on
// stdout; bench_report collects them and sets them beside their targets.

#include <QObject>
#include <cstdint>
#include <functional>
#include <string_view>

class QWidget;

namespace quiz::bench {

// CLOCK_MONOTONIC in ns: one clock for every process on the machine.
std::int64_t MonotonicNs();
double MsSince(std::int64_t start_ns);

// A field of /proc/self/status in kB, e.g. "VmHWM" or "VmRSS"; -1 if absent.
long StatusKb(std::string_view field);

// Runs the event loop for ms milliseconds.
void RunFor(int ms);

// Runs the event loop until done() holds, checking every 2 ms, for at most
// timeout_ms. Returns done().
bool RunUntil(const std::function<bool()>& done, int timeout_ms);

void PrintFigure(std::string_view name, double value);

// Watches the whole application for the first paint event of a widget whose
// top-level window satisfies a condition, and records its time. Windows
// built after the watch started are seen too.
class FirstPaintWatch : public QObject {
 public:
  using Condition = std::function<bool(const QWidget& window)>;
  explicit FirstPaintWatch(Condition condition);
  ~FirstPaintWatch() override;

  bool Seen() const { return paint_ns_ >= 0; }
  std::int64_t PaintNs() const { return paint_ns_; }
  // Runs the event loop until the paint is seen or timeout_ms has passed.
  bool Wait(int timeout_ms);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Condition condition_;
  std::int64_t paint_ns_ = -1;
};

}  // namespace quiz::bench
