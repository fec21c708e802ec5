#pragma once

#include <QGroupBox>

namespace quiz::ui {

// A frame filled with its own colour, an etched border and its caption set
// into the top edge. The children sit relative to its top-left corner and
// are clipped to it.
class FrameBox : public QGroupBox {
  Q_OBJECT

 public:
  explicit FrameBox(QWidget* parent);

  // Sets the caption, and what a screen reader's review of the window reads
  // where it is drawn: a reader passes over a frame's own caption.
  void SetCaption(const QString& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QRect CaptionRect() const;

  QWidget* caption_reading_;
};

// Where a frame's caption is drawn, as a reader reads it: a piece of static
// text that draws nothing and lets the mouse through.
class CaptionReading : public QWidget {
  Q_OBJECT

 public:
  explicit CaptionReading(QWidget* parent);
};

}  // namespace quiz::ui
