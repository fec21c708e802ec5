#pragma once

#include <vector>

#include "core/layout.h"
#include "core/window_model.h"

namespace quiz {

// What the question needs from outside.
class EndQuestionHost {
 public:
  // "Да": ends the run at once.
  virtual void EndRun() = 0;
  // "Нет": the question goes and the run goes on where it was.
  virtual void CloseEndQuestion() = 0;

 protected:
  ~EndQuestionHost() = default;
};

// The question "Выход" asks while a run is in progress, in the hub's style:
// it is modal, "Нет" has the focus first, and Escape or a close request
// mean "Нет" too.
class EndQuestion final : public WindowModel {
 public:
  explicit EndQuestion(EndQuestionHost& host);

 protected:
  void OnClick(ElementId id) override;
  void OnTick(ElementId) override {}
  void OnCloseRequest() override { host_.CloseEndQuestion(); }

 private:
  EndQuestionHost& host_;
  ElementId yes_;
  ElementId no_;
};

extern const WindowLayout kEndQuestionWindow;
std::vector<ElementLayout> EndQuestionLayout();

}  // namespace quiz
