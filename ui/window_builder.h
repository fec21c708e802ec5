#pragma once

#include <QWidget>
#include <functional>
#include <variant>
#include <vector>

#include "core/screen.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;

namespace quiz::ui {

class CaptionButton;
class ChoiceGroup;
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

// The buttons that a label names as one group of choices, and the widget
// that holds them.
struct ChoiceGroupView {
  ElementId label;
  ChoiceGroup* widget;
  std::vector<ElementId> buttons;
};

// The widgets of one window, built from its screen's rows.
struct BuiltWindow {
  QWidget* client = nullptr;  // holds the elements, below the menu bar if any
  QMenuBar* menu_bar = nullptr;
  std::vector<ElementView> views;  // by element id
  std::vector<ElementId> buttons_in_tab_order;
  std::vector<ChoiceGroupView> groups;
  double scale = 1;  // less than 1 where the layout was scaled down to fit the screen
};

// Builds every element of screen into window: the widgets with their
// model's current values, the menu, the geometry fitted to the screen, the
// stacking and the tab chain. A click on a button or a menu item calls
// click with its id.
BuiltWindow BuildWindow(QWidget& window, const Screen& screen,
                        const std::function<void(ElementId)>& click);

// Makes the view of an element show the element's current value of property.
void Mirror(const ElementView& view, const Element& element, Property property);

// The group whose buttons include element id, or nullptr.
const ChoiceGroupView* GroupOfButton(const BuiltWindow& built, ElementId id);
// The group that label names, or nullptr.
const ChoiceGroupView* GroupNamedBy(const BuiltWindow& built, ElementId label);
// Shows a group while one of its buttons is visible.
void MirrorGroup(const ChoiceGroupView& group, const Screen& screen);

}  // namespace quiz::ui
