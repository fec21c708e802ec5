#pragma once

// The view of an element kept equal to the model's values, one property at
// a time.

#include "core/window_model.h"
#include "ui/element_widgets.h"
#include "ui/window_builder.h"

namespace quiz::ui {

// Makes the view of an element show the element's current value of property.
void Mirror(const ElementView& view, const Element& element, Property property);

// Shows a group while one of its buttons is visible.
void MirrorGroup(const ChoiceGroupView& group, const WindowModel& model);

}  // namespace quiz::ui
