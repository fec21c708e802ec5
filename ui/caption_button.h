#pragma once

#include <QColor>
#include <QFont>
#include <QPushButton>
#include <QRect>

namespace quiz::ui {

// A push button with a flat face in its own colour, a raised bevel and a
// caption that wraps at word boundaries. The caption stays the button's
// text(), so screen readers read it as usual. It only paints: which input
// presses it is its window's WindowInput.
class CaptionButton : public QPushButton {
  Q_OBJECT

 public:
  explicit CaptionButton(QWidget* parent);

  // The face keeps this colour in every state, disabled included.
  void SetFace(const QColor& face);
  QColor Face() const { return face_; }

  // Where the caption is laid out: inside the bevel and clear of the focus
  // frame.
  QRect CaptionRect() const;
  // Where the focus frame is drawn.
  QRect FocusRect() const;
  // The button's font, made smaller where the caption would not fit its
  // rectangle otherwise (a single long word on a small button).
  QFont CaptionFont() const;
  static constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor face_;
};

}  // namespace quiz::ui
