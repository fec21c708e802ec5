/*
 * Turns a layout row into the widget that shows it: the row's kind picks the class, and a shared
 * ending applies the object name and palette. Geometry and font are set by a separate step that
 * depends on the scale. The result travels as a variant, so callers can visit the concrete type or
 * unwrap it to a plain QWidget.
 */
#include "ui/element_widgets.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "ui/caption_button.h"
#include "ui/frame_box.h"
#include "ui/shape_widget.h"
#include "ui/units.h"

namespace quiz::ui {

QPalette OwnPalette() {
  QPalette palette = QApplication::palette();
  // Marks all roles as explicitly set. Qt fills unmarked roles from the parent, so without this a
  // label could take on the colours of its frame.
  palette.setResolveMask(~QPalette::ResolveMask{0});
  return palette;
}

QWidget* ViewWidget(const ElementView& view) {
  // The QWidget overload accepts each concrete widget pointer by conversion to its base, which
  // needs the complete classes and so their headers.
  struct Visit {
    QWidget* operator()(std::monostate) const { return nullptr; }
    QWidget* operator()(MenuView) const { return nullptr; }
    QWidget* operator()(QAction*) const { return nullptr; }
    QWidget* operator()(QWidget* widget) const { return widget; }
  };
  return std::visit(Visit{}, view);
}

bool LiesAbove(Kind kind) {
  return kind == Kind::kButton || kind == Kind::kTextBox || kind == Kind::kFrame;
}

namespace {

constexpr QColor kReadOnlyText(0x50, 0x50, 0x50);

// Labels wrap at their width, start at the top edge and cut what does not
// fit at the bottom edge.
QLabel* MakeLabel(const ElementLayout& row, QWidget* parent, QPalette& palette) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignTop |
                      (row.alignment == Alignment::kCentre ? Qt::AlignHCenter : Qt::AlignLeft));
  label->setFocusPolicy(Qt::NoFocus);
  // A row without a colour gets black, not the application's text colour. The change goes into the
  // caller's palette, which is applied after the switch.
  palette.setColor(QPalette::WindowText, row.fore_color ? ToColour(*row.fore_color) : Qt::black);
  return label;
}

}  // namespace

ElementView MakeElementWidget(const ElementLayout& row, QWidget* parent) {
  QPalette palette = OwnPalette();
  ElementView view;
  switch (row.kind) {
    case Kind::kButton:
      view = new CaptionButton(parent);
      break;
    case Kind::kLabel:
      view = MakeLabel(row, parent, palette);
      break;
    case Kind::kTextBox: {
      auto* box = new QLineEdit(parent);
      box->setReadOnly(true);
      // A disabled box keeps its grey, read-only look, but its digits are
      // dark enough to read (about 7 : 1 on the grey, where the style's own
      // disabled text gives less than 2 : 1).
      palette.setColor(QPalette::Disabled, QPalette::Text, kReadOnlyText);
      view = box;
      break;
    }
    case Kind::kFrame:
      if (row.fore_color) palette.setColor(QPalette::WindowText, ToColour(*row.fore_color));
      view = new FrameBox(parent);
      break;
    case Kind::kShape: {
      auto* shape = new ShapeWidget(parent);
      if (row.border_color) shape->SetBorder(ToColour(*row.border_color));
      view = shape;
      break;
    }
    // These kinds must return here, because the code after the switch dereferences the widget.
    case Kind::kForm:
    case Kind::kTimer:
    case Kind::kMenu:
    case Kind::kMenuItem:
      return view;
  }
  QWidget* widget = ViewWidget(view);
  widget->setObjectName(ToQString(row.name));
  widget->setPalette(palette);
  return view;
}

// Both values are computed afresh from the row, not from the widget's present size, so repeated
// rescaling gathers no rounding error. Call it again whenever the scale changes.
void PlaceElementWidget(QWidget& widget, const ElementLayout& row, double scale) {
  widget.setGeometry(PixelRect(row.rect, scale));
  widget.setFont(ElementFont(row.font, scale));
}

}  // namespace quiz::ui
