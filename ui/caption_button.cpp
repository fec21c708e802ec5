#include "ui/caption_button.h"

#include <qdrawutil.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include "ui/keyboard_cues.h"

namespace quiz::ui {

namespace {

// The bevel takes two pixels on each side; the focus frame lies just inside
// it and the caption keeps a pixel clear of the frame.
constexpr int kFocusInset = 3;
constexpr int kCaptionInset = 5;
// The caption's font is never made smaller than this.
constexpr qreal kSmallestCaptionPoints = 6;

}  // namespace

CaptionButton::CaptionButton(QWidget* parent) : QPushButton(parent) {}

void CaptionButton::SetFace(const QColor& face) {
  face_ = face;
  update();
}

QRect CaptionButton::CaptionRect() const {
  return rect().adjusted(kCaptionInset, kCaptionInset, -kCaptionInset, -kCaptionInset);
}

QRect CaptionButton::FocusRect() const {
  return rect().adjusted(kFocusInset, kFocusInset, -kFocusInset - 1, -kFocusInset - 1);
}

QFont CaptionButton::CaptionFont() const {
  QFont caption = font();
  const QRect room = CaptionRect();
  while (true) {
    const QRect used = QFontMetrics(caption).boundingRect(room, kCaptionFlags, text());
    if (room.contains(used)) return caption;
    const qreal points =
        caption.pointSizeF() > 0 ? caption.pointSizeF() : QFontInfo(caption).pointSizeF();
    if (points - 0.5 < kSmallestCaptionPoints) return caption;
    caption.setPointSizeF(points - 0.5);
  }
}

void CaptionButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);

  const QBrush face(face_.isValid() ? face_ : option.palette.color(QPalette::Button));
  const bool sunken = isDown() || isChecked();
  qDrawWinButton(&painter, rect(), option.palette, sunken, &face);

  // A dotted frame inside the bevel marks the focused button once the player
  // has used the keyboard in this run; a mouse player never sees it.
  if (hasFocus() && KeyboardCues::ShownIn(*window())) {
    painter.setPen(QPen(option.palette.color(QPalette::ButtonText), 1, Qt::DotLine));
    painter.drawRect(FocusRect());
  }

  QRect caption = CaptionRect();
  if (sunken) caption.translate(1, 1);
  painter.setFont(CaptionFont());
  // The option's palette is in the disabled group while the button is
  // disabled, so the caption greys and the face stays.
  style()->drawItemText(&painter, caption, kCaptionFlags, option.palette, isEnabled(), text(),
                        QPalette::ButtonText);
}

}  // namespace quiz::ui
