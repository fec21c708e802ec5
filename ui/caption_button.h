#pragma once

#include <QColor>
#include <QFont>
#include <QPushButton>
#include <QRect>
#include <functional>

namespace quiz::ui {

// A push button with a flat face in its own colour, a raised bevel and a
// caption that wraps at word boundaries. The caption stays the button's
// text(), so screen readers read it as usual.
//
// It also keeps the player's result safe from input that was not meant for
// it: a held key's auto-repeats click nothing, and a mouse press that comes
// within the desktop's double-click interval of the button appearing (the
// second click of a double click that answered the question before it) is
// not a click.
//
// A focused button that hides or is disabled keeps the focus until its
// window hands it on, so that a screen reader is not sent through each
// sibling that hides next.
class CaptionButton : public QPushButton {
  Q_OBJECT

 public:
  // Milliseconds on a monotonic clock.
  using Clock = std::function<qint64()>;
  // Tests place clicks in time with a clock of their own; an empty one
  // restores the steady clock.
  static void SetClock(Clock clock);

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
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  QColor face_;
  qint64 shown_at_ = 0;
};

}  // namespace quiz::ui
