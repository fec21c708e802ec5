#pragma once

#include <QWidget>

namespace quiz::ui {

// A notification for screen readers: a reader says its name each time it
// appears. It draws nothing, takes no focus and lets the mouse through; it
// is hidden until a window has something to say.
class ReaderNotice : public QWidget {
  Q_OBJECT

 public:
  explicit ReaderNotice(QWidget* parent);
};

}  // namespace quiz::ui
