#include "ui/caption_button.h"

#include <qdrawutil.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionButton>
#include <chrono>

#include "ui/keyboard_cues.h"

namespace quiz::ui {

namespace {

// The bevel takes two pixels on each side; the focus frame lies just inside
// it and the caption keeps a pixel clear of the frame.
constexpr int kFocusInset = 3;
constexpr int kCaptionInset = 5;
// The caption's font is never made smaller than this.
constexpr qreal kSmallestCaptionPoints = 6;

qint64 SteadyMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

CaptionButton::Clock& CurrentClock() {
  static CaptionButton::Clock clock = SteadyMilliseconds;
  return clock;
}

bool PressesButton(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

}  // namespace

void CaptionButton::SetClock(Clock clock) {
  CurrentClock() = clock ? std::move(clock) : Clock(SteadyMilliseconds);
}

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

QRect CaptionButton::FocusRect() const {
  return rect().adjusted(kFocusInset, kFocusInset, -kFocusInset - 1, -kFocusInset - 1);
}

QFont CaptionButton::CaptionFont() const {
  QFont caption = font();
  const QRect room = CaptionRect();
  while (true) {
    const QRect used = QFontMetrics(caption).boundingRect(room, kCaptionFlags, text());
    if (room.contains(used)) return caption;
    const qreal points = caption.pointSizeF() > 0 ? caption.pointSizeF()
                                                  : QFontInfo(caption).pointSizeF();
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

// Return and Enter click on the press itself, Space on its release; the
// auto-repeats of a held key click nothing.
void CaptionButton::keyPressEvent(QKeyEvent* event) {
  if (event->isAutoRepeat() && PressesButton(event->key())) {
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}

// A double click's second press reaches here too: QWidget turns the double
// click event into a press.
void CaptionButton::mousePressEvent(QMouseEvent* event) {
  const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  if (CurrentClock()() - shown_at_ < interval) {
    event->accept();
    return;
  }
  QPushButton::mousePressEvent(event);
}

void CaptionButton::showEvent(QShowEvent* event) {
  shown_at_ = CurrentClock()();
  QPushButton::showEvent(event);
}

// Qt passes the focus of a widget that hides or is disabled along the tab
// chain. An answer handler hides the four answers of a question in turn, so
// the focus would visit each of the others before the window gives it to
// the next question; a hub ticket is disabled just before the hub hides.
// Every visit is a focus event that a screen reader reads out.
bool CaptionButton::focusNextPrevChild(bool next) {
  if (isHidden() || !isEnabled()) return true;
  return QPushButton::focusNextPrevChild(next);
}

}  // namespace quiz::ui
