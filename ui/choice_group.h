#pragma once

#include <QGroupBox>

namespace quiz::ui {

// The group of buttons that answer one question: it draws nothing and takes
// no focus, and a screen reader reads it as a form named by the
// question. It shows while one of its buttons does. When it hides with the
// focused button in it, its window keeps the focus there, as for a button
// that hides.
class ChoiceGroup : public QGroupBox {
  Q_OBJECT

 public:
  explicit ChoiceGroup(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override {}
};

}  // namespace quiz::ui
