#include "ui/choice_group.h"

namespace quiz::ui {

ChoiceGroup::ChoiceGroup(QWidget* parent) : QGroupBox(parent) {
  setFocusPolicy(Qt::NoFocus);
  setFlat(true);
  setAutoFillBackground(false);
}

bool ChoiceGroup::focusNextPrevChild(bool next) {
  if (isHidden()) return true;
  return QGroupBox::focusNextPrevChild(next);
}

}  // namespace quiz::ui
