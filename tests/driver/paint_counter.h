#pragma once

#include <QObject>

class QWidget;

namespace quiz::testing {

// Counts the paint events that reach a window or any of its child widgets
// (those that exist when the counter is made).
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& window);
  int Count() const { return count_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int count_ = 0;
};

}  // namespace quiz::testing
