#pragma once

#include <QGroupBox>

namespace quiz::ui {

// A frame filled with its own colour, an etched border and its caption set
// into the top edge. The children sit relative to its top-left corner and
// are clipped to it.
class FrameBox : public QGroupBox {
  Q_OBJECT

 public:
  explicit FrameBox(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace quiz::ui
