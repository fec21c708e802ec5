/*
 * Paints the fill first and the border over it; either setter schedules a repaint.
 */
#include "ui/shape_widget.h"

#include <QPainter>

namespace quiz::ui {

ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent) {
  // Qt then leaves out the background erase, so paintEvent has to cover the whole rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void ShapeWidget::SetFill(const QColor& fill) {
  fill_ = fill;
  update();
}

void ShapeWidget::SetBorder(const QColor& border) {
  border_ = border;
  update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), fill_);
  painter.setPen(border_);
  // The outline reaches one pixel past the given size, hence the -1.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace quiz::ui
