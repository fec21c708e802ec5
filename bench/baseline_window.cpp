// The bare Qt Widgets baselines: a plain window of the hub's size with
// nothing in it, or one that draws every text of the quiz in its font. Each
// mode measures the figure the hub is compared with.
//
//   baseline_window show          shown, centred, until it is ended: the frame
//                                 clock times it from outside
//   baseline_window text          the same window drawing, in its one frame, every
//                                 text the quiz shows (the hub's and every ticket's)
//                                 in its font in its element's rectangle
//   baseline_window rest timer|bare STAY_MS
//                                 shown, prints "ready" and stays STAY_MS, with one
//                                 1 ms timer that does nothing or with none, while
//                                 bench_report measures it from outside

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "bench/peers/quiz_plan.h"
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

// Draws every text of the quiz's windows, each in its font and its
// element's rectangle, one over another.
class TextWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    Draw(painter, Hub());
    for (int k = 1; k <= 13; ++k) Draw(painter, Ticket(k));
  }

 private:
  static void Draw(QPainter& painter, const WindowPlan& plan) {
    for (const ElementLayout& row : plan.rows) {
      if (row.caption.empty()) continue;
      const FaceSpec face = FaceOf(row.font);
      QFont font(
          QString::fromLatin1(face.family.data(), static_cast<qsizetype>(face.family.size())));
      font.setPixelSize(face.pixels);
      font.setBold(face.bold);
      font.setItalic(face.italic);
      painter.setFont(font);
      const PixelRect r = row.kind == Kind::kMenu || row.kind == Kind::kMenuItem
                              ? PixelRect{0, 0, 200, 20}
                              : plan.ClientRect(row.name);
      painter.drawText(
          QRect(r.x, r.y, r.width, r.height), Qt::TextWordWrap,
          QString::fromUtf8(row.caption.data(), static_cast<qsizetype>(row.caption.size())));
    }
  }
};

void Centre(QWidget& window) {
  QRect frame(QPoint(), window.size());
  frame.moveCenter(QGuiApplication::primaryScreen()->geometry().center());
  window.move(frame.topLeft());
}

int Show(QWidget& window) {
  Centre(window);
  window.show();
  return QApplication::exec();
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

}  // namespace
}  // namespace quiz::bench

int main(int argc, char** argv) {
  using namespace quiz::bench;
  const std::string_view mode = argc > 1 ? argv[1] : "";
  int qt_argc = 1;
  char* qt_argv[] = {argv[0], nullptr};
  QApplication app(qt_argc, qt_argv);
  TextWindow text;
  QWidget bare;
  QWidget& window = mode == "text" ? text : bare;
  window.setFixedSize(kHubWidth, kHubHeight);

  if (mode == "show" || mode == "text") return Show(window);
  if (mode == "rest" && argc == 4) {
    return Rest(window, std::string_view(argv[2]) == "timer", std::atoi(argv[3]));
  }
  std::fprintf(stderr, "usage: baseline_window show|text|rest timer|bare STAY_MS\n");
  return 2;
}
