#pragma once

#include <QPalette>
#include <QWidget>
#include <variant>

#include "core/window_model.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;

namespace quiz::ui {

class CaptionButton;
class FrameBox;
class ShapeWidget;

// A menu of the menu bar: its visibility, state and caption are those of
// its action, not of the popup.
struct MenuView {
  QMenu* menu;
};

// What shows one element: its concrete widget, a menu, a menu item, or
// nothing (the window itself and timers).
using ElementView = std::variant<std::monostate, CaptionButton*, QLabel*, QLineEdit*, FrameBox*,
                                 ShapeWidget*, MenuView, QAction*>;

// The element's widget, or nullptr for menus, menu items and the rest.
QWidget* ViewWidget(const ElementView& view);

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
