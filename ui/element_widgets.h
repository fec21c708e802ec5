#pragma once

#include <QPalette>
#include <QWidget>

#include "core/screen.h"

namespace quiz::ui {

// A palette of the application's colours with every role set, so that a
// widget never takes a colour from the frame that contains it.
QPalette OwnPalette();

// Buttons, text boxes and frames lie above labels and shapes.
bool LiesAbove(Kind kind);

// The widget of a button, label, text box, frame or shape row, with the
// row's fixed look: name, alignment and colours. nullptr for the kinds that
// are no widget (timers, menus).
QWidget* MakeElementWidget(const ElementLayout& row, QWidget* parent);
// Puts the widget where its row says, with its font, at the window's scale.
void PlaceElementWidget(QWidget& widget, const ElementLayout& row, double scale);

// The element's current back colour as its kind shows it: a button's face,
// the fill of a shape, a frame or an opaque label.
void ShowBackColor(QWidget& widget, const Element& element);
// The element's current caption as its kind shows it.
void ShowCaption(QWidget& widget, const Element& element);

}  // namespace quiz::ui
