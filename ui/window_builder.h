#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "core/window_model.h"
#include "ui/element_widgets.h"

class QMenuBar;

namespace quiz::ui {

class ChoiceGroup;

// The buttons that a label names as one group of choices, and the widget
// that holds them.
struct ChoiceGroupView {
  ElementId label;
  ChoiceGroup* widget;
  std::vector<ElementId> buttons;
};

// The widgets of one window, built from its model's rows.
struct BuiltWindow {
  QWidget* client = nullptr;  // holds the elements, below the menu bar if any
  QMenuBar* menu_bar = nullptr;
  std::vector<ElementView> views;  // by element id
  std::vector<ElementId> buttons_in_tab_order;
  std::vector<ChoiceGroupView> groups;
  double scale = 1;  // less than 1 where the layout was scaled down to fit the screen
};

// Builds every element of model into window: the widgets with their
// model's current values, the menu, the geometry fitted to the screen, the
// stacking and the tab chain. A click on a button or a menu item calls
// click with its id.
BuiltWindow BuildWindow(QWidget& window, const WindowModel& model,
                        const std::function<void(ElementId)>& click);

// The group whose buttons include element id, or nullptr.
const ChoiceGroupView* GroupOfButton(const BuiltWindow& built, ElementId id);
// The group that label names, or nullptr.
const ChoiceGroupView* GroupNamedBy(const BuiltWindow& built, ElementId label);

}  // namespace quiz::ui
