#include "ui/caption_button.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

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

  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset);
    focus.backgroundColor = face.color();
    // Shown from the start, not only after the first key: keyboard-only
    // players must see which answer Space or Return would press.
    focus.state |= QStyle::State_KeyboardFocusChange;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }

  QRect caption = CaptionRect();
  if (sunken) caption.translate(1, 1);
  // The option's palette is in the disabled group while the button is
  // disabled, so the caption greys and the face stays.
  style()->drawItemText(&painter, caption, kCaptionFlags, option.palette, isEnabled(), text(),
                        QPalette::ButtonText);
}

}  // namespace quiz::ui
