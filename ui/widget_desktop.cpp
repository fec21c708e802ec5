#include "ui/widget_desktop.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

namespace quiz::ui {

void WidgetDesktop::QuitEventLoop() { QCoreApplication::exit(0); }

WidgetDesktop::WidgetDesktop(Session& session, EndAction end)
    : session_(session), end_(std::move(end)) {
  session_.AddObserver(this);
  for (Screen* window : session_.Windows()) Opened(*window);
}

WidgetDesktop::~WidgetDesktop() {
  session_.RemoveObserver(this);
  for (ScreenWindow* window : windows_) delete window;
  for (const QPointer<ScreenWindow>& window : dying_) delete window.data();
}

ScreenWindow* WidgetDesktop::WindowOf(const Screen& screen) const {
  for (ScreenWindow* window : windows_) {
    if (window->Model() == &screen) return window;
  }
  return nullptr;
}

void WidgetDesktop::Opened(Screen& window) {
  windows_.push_back(new ScreenWindow(window));
  cues_.Follow(*windows_.back());
}

// Called from inside the window's own handler: the widgets stay alive until
// control is back in the event loop, but no input reaches the model again.
void WidgetDesktop::Destroyed(Screen& window) {
  ScreenWindow* widget = WindowOf(window);
  if (widget == nullptr) return;
  std::erase(windows_, widget);
  widget->Detach();
  widget->deleteLater();
  std::erase_if(dying_, [](const QPointer<ScreenWindow>& w) { return w.isNull(); });
  dying_.emplace_back(widget);
}

// The run ends at once: no window hands on any further input, then the end
// action runs.
void WidgetDesktop::Ended() {
  for (ScreenWindow* window : windows_) window->Block();
  if (end_) end_();
}

}  // namespace quiz::ui
