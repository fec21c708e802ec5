/*
 * Draws a filled box whose etched border is broken at the top by its caption, and lays a child
 * widget over the caption for screen readers to find. SetCaption updates both, and CaptionRect
 * places both, so the drawn text and the child coincide.
 */
#include "ui/frame_box.h"

#include <qdrawutil.h>

#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>

namespace quiz::ui {

namespace {

constexpr int kCaptionLeft = 8;
constexpr int kCaptionPadding = 2;

// Returning nullptr leaves other classes to the other factories; the name match is what makes the
// cast valid.
QAccessibleInterface* CaptionInterface(const QString& key, QObject* object) {
  if (key != QLatin1String(CaptionReading::staticMetaObject.className())) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
}

}  // namespace

CaptionReading::CaptionReading(QWidget* parent) : QWidget(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(CaptionInterface);
    return true;
  }();
  (void)installed;
  setObjectName(QStringLiteral("captionReading"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // An explicit hide keeps it from appearing with its parent until SetCaption brings a caption
  // that isn't empty.
  hide();
}

FrameBox::FrameBox(QWidget* parent)
    : QGroupBox(parent), caption_reading_(new CaptionReading(this)) {
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
}

void FrameBox::SetCaption(const QString& caption) {
  // The title goes first, because CaptionRect measures title().
  setTitle(caption);
  caption_reading_->setAccessibleName(caption);
  caption_reading_->setGeometry(CaptionRect());
  caption_reading_->setVisible(!caption.isEmpty());
}

QRect FrameBox::CaptionRect() const {
  const QFontMetrics metrics(font());
  // A title 40 pixels wide gives a rectangle 44 wide, starting at x = 8.
  return {kCaptionLeft, 0, metrics.horizontalAdvance(title()) + 2 * kCaptionPadding,
          metrics.height()};
}

void FrameBox::changeEvent(QEvent* event) {
  QGroupBox::changeEvent(event);
  if (event->type() == QEvent::FontChange) caption_reading_->setGeometry(CaptionRect());
}

// The fill comes from autoFillBackground, so the style's own group box look
// (which shades the inside) never shows.
void FrameBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  const bool captioned = !title().isEmpty();
  // The top edge runs through the caption's middle: a text height of 15 puts it at y = 7.
  const int line = captioned ? metrics.height() / 2 : 0;
  qDrawShadeRect(&painter, rect().adjusted(0, line, 0, 0), palette(), true);
  if (!captioned) return;

  const QRect caption = CaptionRect();
  // Painted after the border, to erase the stretch of line behind the text.
  painter.fillRect(caption, palette().color(QPalette::Window));
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(caption, Qt::AlignCenter, title());
}

}  // namespace quiz::ui
