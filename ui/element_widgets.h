#pragma once

#include <QPalette>
#include <QWidget>

#include "core/screen.h"
#include "ui/window_builder.h"

namespace quiz::ui {

// A palette of the application's colours with every role set, so that a
// widget never takes a colour from the frame that contains it.
QPalette OwnPalette();

// Buttons, text boxes and frames lie above labels and shapes.
bool LiesAbove(Kind kind);

// The widget of a button, label, text box, frame or shape row, with the
// row's fixed look: name, alignment and colours. Empty for the kinds that
// are no widget (timers, menus).
ElementView MakeElementWidget(const ElementLayout& row, QWidget* parent);
// Puts the widget where its row says, with its font, at the window's scale.
void PlaceElementWidget(QWidget& widget, const ElementLayout& row, double scale);

}  // namespace quiz::ui
