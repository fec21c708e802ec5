#pragma once

#include "core/window_model.h"

namespace quiz::testing {

// A window of the given rows without handlers: for what rows build and
// read, away from any quiz logic.
class RowsWindow : public WindowModel {
 public:
  using WindowModel::WindowModel;

 protected:
  void OnClick(ElementId) override {}
  void OnTick(ElementId) override {}
  void OnCloseRequest() override {}
};

}  // namespace quiz::testing
