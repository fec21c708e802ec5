#include "ui/frame_box.h"

#include <qdrawutil.h>

#include <QPainter>

namespace quiz::ui {

namespace {

constexpr int kCaptionLeft = 8;
constexpr int kCaptionPadding = 2;

}  // namespace

FrameBox::FrameBox(QWidget* parent) : QGroupBox(parent) {
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
}

// The fill comes from autoFillBackground, so the style's own group box look
// (which shades the inside) never shows.
void FrameBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  const bool captioned = !title().isEmpty();
  const int line = captioned ? metrics.height() / 2 : 0;
  qDrawShadeRect(&painter, rect().adjusted(0, line, 0, 0), palette(), true);
  if (!captioned) return;

  const QRect caption(kCaptionLeft, 0, metrics.horizontalAdvance(title()) + 2 * kCaptionPadding,
                      metrics.height());
  painter.fillRect(caption, palette().color(QPalette::Window));
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(caption, Qt::AlignCenter, title());
}

}  // namespace quiz::ui
