// The hub as the program runs it: the session shown through the widget
// layer, with real Qt timers. Each mode prints its figures for bench_report.
//
//   hub_bench rest VIEW SETTLE_MS STAY_MS
//                            reaches the view (credits, menu, ticket or final),
//                            prints "ready", stays STAY_MS and counts the paint
//                            events from SETTLE_MS on; bench_report measures the
//                            process from outside meanwhile
//
// Start-up, clicks and peak memory are timed from outside by frame_clock.
//   hub_bench soak A B       resident memory A s and B s into the final view

#include <QApplication>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "bench/qt_measure.h"
#include "core/hub_layout.h"
#include "core/session.h"
#include "tests/driver/paint_counter.h"
#include "tests/driver/script.h"
#include "ui/startup.h"
#include "ui/widget_desktop.h"
#include "ui/window_widget.h"

namespace quiz::bench {
namespace {

using ui::WidgetDesktop;
using ui::WindowWidget;

constexpr int kPaintTimeoutMs = 10'000;

bool IsHub(const QWidget& window) { return window.objectName() == QLatin1String("Form1"); }

// Shows the hub and runs the event loop until it has been painted; returns
// the time of that paint, or -1.
std::int64_t StartAndWaitForPaint(Session& session) {
  FirstPaintWatch painted(IsHub);
  session.Start();
  return painted.Wait(kPaintTimeoutMs) ? painted.PaintNs() : -1;
}

// The menu view comes with Timer2, 4 s after start; it enables the watcher.
bool WaitForMenuView(const Form1& hub) {
  const ElementId watcher = hub.Id("Timer22");
  return RunUntil([&] { return hub.Enabled(watcher); }, kPaintTimeoutMs);
}

bool WaitForFinalView(const Form1& hub) {
  const ElementId exit_button = hub.Id("Command99");
  return RunUntil([&] { return hub.Visible(exit_button); }, kPaintTimeoutMs);
}

// The button of that element name in a window; ends the program if the
// widget layer has none.
QPushButton& Button(const QWidget& window, std::string_view name) {
  const QString object_name = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  auto* button = window.findChild<QPushButton*>(object_name);
  if (button == nullptr) {
    std::fprintf(stderr, "hub_bench: %s has no button %s\n", qPrintable(window.objectName()),
                 qPrintable(object_name));
    std::exit(1);
  }
  return *button;
}

// Answers the three questions of ticket k right through the widgets of its
// window, letting the event loop run pause_ms after each click.
void AnswerRight(const QWidget& ticket_window, int k, int pause_ms) {
  for (std::size_t q = 0; q < 3; ++q) {
    Button(ticket_window, testing::AnswerButton(k, q, true)).click();
    RunFor(pause_ms);
  }
}

// Takes every ticket through the widgets, each answered correctly, letting
// the event loop run between the clicks.
void PlayThroughWidgets(Session& session, WidgetDesktop& desktop) {
  const WindowWidget& hub_window = *desktop.WindowOf(session.Hub());
  for (int k = 1; k <= 13; ++k) {
    Button(hub_window, HubTicketButton(k)).click();
    RunFor(20);
    const TicketForm& form = *session.Ticket();
    const WindowWidget& ticket_window = *desktop.WindowOf(form);
    AnswerRight(ticket_window, k, 5);
    Button(ticket_window, form.Row().results_button).click();
    RunFor(20);
  }
}

// Reaches a view and stays in it without any input, as a class would leave
// the program standing; the paint events count from settle_ms after "ready".
int Rest(Session& session, WidgetDesktop& desktop, std::string_view view, int settle_ms,
         int stay_ms) {
  const std::int64_t created_ns = MonotonicNs();
  if (StartAndWaitForPaint(session) < 0) return 1;
  const Form1& hub = session.Hub();
  if (view == "credits") {
    PrintFigure("menu_due_ns", static_cast<double>(created_ns) + 4e9);
  } else if (view == "menu") {
    if (!WaitForMenuView(hub)) return 1;
  } else if (view == "ticket") {
    if (!WaitForMenuView(hub)) return 1;
    const WindowWidget* hub_window = desktop.WindowOf(hub);
    // The ticket's first paint, in the window that shows it.
    FirstPaintWatch painted([](const QWidget& w) {
      return !IsHub(w) && w.objectName().startsWith(QLatin1String("Form"));
    });
    Button(*hub_window, HubTicketButton(1)).click();
    if (!painted.Wait(kPaintTimeoutMs)) return 1;
  } else if (view == "final") {
    if (!WaitForMenuView(hub)) return 1;
    PlayThroughWidgets(session, desktop);
    if (!WaitForFinalView(hub)) return 1;
  } else {
    return 2;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  RunFor(settle_ms);
  QWidget& shown =
      session.Ticket() != nullptr ? *desktop.WindowOf(*session.Ticket()) : *desktop.WindowOf(hub);
  testing::PaintCounter paints(shown);
  // The credits view ends when the menu comes.
  const int count_ms =
      view == "credits" ? static_cast<int>((created_ns + 3'800'000'000 - MonotonicNs()) / 1'000'000)
                        : stay_ms - settle_ms;
  RunFor(count_ms);
  const int counted = paints.Count();
  RunFor(stay_ms - settle_ms - count_ms);
  PrintFigure("paints", counted);
  return 0;
}

// Resident memory, and its anonymous part (the heap), at two moments of a
// long stay in the final view.
int Soak(Session& session, WidgetDesktop& desktop, int first_s, int second_s) {
  if (StartAndWaitForPaint(session) < 0) return 1;
  const Form1& hub = session.Hub();
  if (!WaitForMenuView(hub)) return 1;
  PlayThroughWidgets(session, desktop);
  if (!WaitForFinalView(hub)) return 1;
  // A first reading as the final view comes, which also brings in the pages
  // of the reading and printing code before the readings that count.
  PrintFigure("rss_start_kb", static_cast<double>(StatusKb("VmRSS")));
  RunFor(first_s * 1000);
  PrintFigure("rss_first_kb", static_cast<double>(StatusKb("VmRSS")));
  PrintFigure("anon_first_kb", static_cast<double>(StatusKb("RssAnon")));
  RunFor((second_s - first_s) * 1000);
  PrintFigure("rss_second_kb", static_cast<double>(StatusKb("VmRSS")));
  PrintFigure("anon_second_kb", static_cast<double>(StatusKb("RssAnon")));
  return 0;
}

}  // namespace
}  // namespace quiz::bench

int main(int argc, char** argv) {
  using namespace quiz::bench;
  const std::string_view mode = argc > 1 ? argv[1] : "";

  // The same start as the program's own main().
  const auto app = quiz::ui::CreateApplication(argv[0]);
  if (app == nullptr) return 1;
  quiz::Session session;
  WidgetDesktop desktop(session);

  if (mode == "rest" && argc == 5) {
    return Rest(session, desktop, argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  }
  if (mode == "soak" && argc == 4) {
    return Soak(session, desktop, std::atoi(argv[2]), std::atoi(argv[3]));
  }
  std::fprintf(stderr, "usage: hub_bench rest VIEW SETTLE_MS STAY_MS|soak FIRST_S SECOND_S\n");
  return 2;
}
