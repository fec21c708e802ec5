/*
 * Sets up the group box flat, unfilled and without keyboard focus.
 */
#include "ui/choice_group.h"

namespace quiz::ui {

ChoiceGroup::ChoiceGroup(QWidget* parent) : QGroupBox(parent) {
  setFocusPolicy(Qt::NoFocus);
  setFlat(true);
  setAutoFillBackground(false);
}

}  // namespace quiz::ui
