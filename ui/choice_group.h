#pragma once

#include <QGroupBox>

namespace quiz::ui {

// The group of buttons that answer one question: it draws nothing and takes
// no focus, and a screen reader reads it as a grouping named by the
// question. It shows while one of its buttons does.
class ChoiceGroup : public QGroupBox {
  Q_OBJECT

 public:
  explicit ChoiceGroup(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override {}
  // A group that hides with the focused button in it keeps the focus there
  // until the window hands it on, as the button itself does.
  bool focusNextPrevChild(bool next) override;
};

}  // namespace quiz::ui
