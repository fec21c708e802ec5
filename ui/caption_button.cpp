#include "ui/caption_button.h"

#include <qdrawutil.h>

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace quiz::ui {

namespace {

// The bevel takes two pixels on each side; the focus frame lies just inside
// it and the caption keeps clear of both.
constexpr int kFocusInset = 3;
constexpr int kCaptionInset = 5;

}  // namespace

CaptionButton::CaptionButton(QWidget* parent) : QPushButton(parent) {
  // Return presses the focused button outside dialogs too.
  setAutoDefault(true);
}

void CaptionButton::SetFace(const QColor& face) {
  face_ = face;
  update();
}

QRect CaptionButton::CaptionRect() const {
  return rect().adjusted(kCaptionInset, kCaptionInset, -kCaptionInset, -kCaptionInset);
}

void CaptionButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);

  const QBrush face(face_.isValid() ? face_ : option.palette.color(QPalette::Button));
  const bool sunken = isDown() || isChecked();
  qDrawWinButton(&painter, rect(), option.palette, sunken, &face);

  // A dotted frame inside the bevel marks the focused button, from the start
  // and not only after the first key: keyboard-only players must see which
  // answer Space or Return would press.
  if (hasFocus()) {
    painter.setPen(QPen(option.palette.color(QPalette::ButtonText), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(kFocusInset, kFocusInset, -kFocusInset - 1, -kFocusInset - 1));
  }

  QRect caption = CaptionRect();
  if (sunken) caption.translate(1, 1);
  // The option's palette is in the disabled group while the button is
  // disabled, so the caption greys and the face stays.
  style()->drawItemText(&painter, caption, kCaptionFlags, option.palette, isEnabled(), text(),
                        QPalette::ButtonText);
}

}  // namespace quiz::ui
