#include "ui/widget_desktop.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <limits>
#include <utility>

#include "core/ticket.h"
#include "core/ticket_layout.h"
#include "ui/units.h"
#include "ui/window_hints.h"

namespace quiz::ui {

void WidgetDesktop::QuitEventLoop() { QCoreApplication::exit(0); }

WidgetDesktop::WidgetDesktop(Session& session, EndAction end, Clock clock)
    : session_(session), end_(std::move(end)), clock_(std::move(clock)) {
  if (!clock_) {
    monotonic_.start();
    clock_ = [this, start = session.Now()] { return start + monotonic_.elapsed(); };
  }
  // A ticket window is the largest that shows in the host.
  host_.Reserve(ClientSize(TicketWindow(Ticket(1))));
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { RunDue(); });
  session_.AddObserver(this);
  for (const WindowModel* window : session_.Windows()) Opened(*window);
  Arm();
}

WidgetDesktop::~WidgetDesktop() {
  session_.RemoveObserver(this);
  // A window's deletion moves the focus, which the announcer hears of: by
  // then the desktop knows no window.
  for (WindowWidget* window : std::exchange(windows_, {})) delete window;
  // A destroyed window still waiting for its deletion goes with the desktop
  // whose keys and clock it holds.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

WindowWidget* WidgetDesktop::WindowOf(const WindowModel& model) const {
  for (WindowWidget* window : windows_) {
    if (window->Model() == &model) return window;
  }
  return nullptr;
}

void WidgetDesktop::RunDue() { session_.AdvanceTo(Now()); }

// The last visible window is the one on top: a ticket or the question over
// the hub. Every shown window comes back, the top one last, so that it ends
// on top with the keyboard.
void WidgetDesktop::BringToFront() {
  for (WindowWidget* window : windows_) {
    if (window->isVisible()) BringBack(*window->window());
  }
}

void WidgetDesktop::Opened(const WindowModel& window) {
  // The question stands over the window that was on top when it came.
  QWidget* owner = nullptr;
  if (window.Window().modal) {
    const auto top = std::find_if(windows_.rbegin(), windows_.rend(),
                                  [](const WindowWidget* shown) { return shown->isVisible(); });
    if (top != windows_.rend()) owner = *top;
  }
  auto* widget = new WindowWidget(window, *this, owner, window.Window().modal ? nullptr : &host_);
  windows_.push_back(widget);
  cues_.Follow(*widget);
  // The windows hide together: a hub left on screen under a minimised
  // question would take no input.
  QObject::connect(widget, &WindowWidget::Minimised, widget, [this] {
    for (WindowWidget* shown : windows_) {
      QWidget* top = shown->window();
      if (shown->isVisible() && !top->isMinimized()) top->showMinimized();
    }
  });
}

// The click that destroyed the window may still be running in one of its
// widgets: it hides now and no input reaches the model again, and it is
// deleted once control is back in the event loop.
void WidgetDesktop::Destroyed(const WindowModel& window) {
  WindowWidget* widget = WindowOf(window);
  if (widget == nullptr) return;
  std::erase(windows_, widget);
  widget->Detach();
  // The keys go back to the window that is left on top.
  BringToFront();
#ifdef __GLIBC__
  // Once its widgets have gone (after the frame of the window left on top),
  // the heap they held goes back to the system.
  QObject::connect(widget, &QObject::destroyed, &timer_, [] { malloc_trim(0); });
#endif
  widget->deleteLater();
}

void WidgetDesktop::Ended() {
  if (end_) end_();
}

void WidgetDesktop::Settled() {
  for (WindowWidget* window : windows_) window->Settle();
  host_.Settle();
  Arm();
}

void WidgetDesktop::Click(const WindowModel& window, ElementId id) {
  session_.Click(window, id, Now());
}

void WidgetDesktop::RequestClose(const WindowModel& window) {
  session_.RequestClose(window, Now());
}

void WidgetDesktop::Arm() {
  const std::optional<std::int64_t> due = session_.NextDue();
  if (!due) {
    timer_.stop();
    return;
  }
  const std::int64_t wait =
      std::clamp<std::int64_t>(*due - Now(), 0, std::numeric_limits<int>::max());
  timer_.start(static_cast<int>(wait));
}

}  // namespace quiz::ui
