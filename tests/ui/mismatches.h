#pragma once

#include <QString>

#include "core/window_model.h"
#include "ui/window_widget.h"

namespace quiz::ui::testing {

// Every difference between a window model and the widgets of its window,
// one line each; empty when they agree. It compares every fact of every
// row: visibility, state, colours, captions and texts; the geometry at the
// window's scale, inside the right container; the resolved font; a label's
// wrapping and alignment; the stacking; the keyboard chain; what a screen
// reader reads as each name and description.
QString Mismatches(const WindowModel& model, const WindowWidget& window);

}  // namespace quiz::ui::testing
