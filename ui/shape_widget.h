/*
 * Keeps the two colours that paintEvent draws with, a white fill and a black border until a setter
 * replaces them and asks for a repaint.
 */
#pragma once

#include <QColor>
#include <QWidget>

namespace quiz::ui {

// A filled rectangle with a one-pixel border.
class ShapeWidget : public QWidget {
  Q_OBJECT

 public:
  explicit ShapeWidget(QWidget* parent);

  void SetFill(const QColor& fill);
  void SetBorder(const QColor& border);
  QColor Fill() const { return fill_; }
  QColor Border() const { return border_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor fill_ = Qt::white;
  QColor border_ = Qt::black;
};

}  // namespace quiz::ui
