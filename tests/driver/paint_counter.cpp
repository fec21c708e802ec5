/*
 * Filters the events of a window and its descendants to count paint events, and passes every event
 * on by returning false.
 */
#include "tests/driver/paint_counter.h"

#include <QEvent>
#include <QWidget>

namespace quiz::testing {

PaintCounter::PaintCounter(QWidget& window) {
  window.installEventFilter(this);
  for (QWidget* child : window.findChildren<QWidget*>()) child->installEventFilter(this);
}

bool PaintCounter::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Paint) ++count_;
  return false;
}

}  // namespace quiz::testing
