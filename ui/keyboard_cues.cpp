#include "ui/keyboard_cues.h"

#include <QApplication>
#include <QEvent>

namespace quiz::ui {

KeyboardCues::KeyboardCues() { qApp->installEventFilter(this); }

KeyboardCues::~KeyboardCues() {
  if (!shown_) qApp->removeEventFilter(this);
}

void KeyboardCues::Follow(QWidget& window) {
  if (shown_) {
    Give(window);
  } else {
    windows_.emplace_back(&window);
  }
}

namespace {

// Qt's own WA_KeyboardFocusChange is cleared again by the next mouse press.
constexpr char kCuesProperty[] = "quizKeyboardCues";

}  // namespace

bool KeyboardCues::ShownIn(const QWidget& window) {
  return window.property(kCuesProperty).toBool();
}

void KeyboardCues::Give(QWidget& window) {
  window.setProperty(kCuesProperty, true);
  // A window shown in the host: its buttons ask the host.
  window.window()->setProperty(kCuesProperty, true);
  if (QWidget* focus = window.focusWidget()) focus->update();
}

bool KeyboardCues::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  shown_ = true;
  qApp->removeEventFilter(this);
  for (const QPointer<QWidget>& window : windows_) {
    // A window destroyed while waiting has left a null pointer.
    if (!window.isNull()) Give(*window);
  }
  windows_.clear();
  return false;
}

}  // namespace quiz::ui
