/*
 * Checks the rules that WindowModel keeps: which writes send a notice, which clicks and ticks
 * reach a handler, and what a missing name or id does. The tests call the model by hand, without a
 * session or a clock. What happened is then read from two logs: ran, filled by the handlers of
 * TinyWindow, and the recorder's notices.
 */
#include "core/window_model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/palette.h"
#include "test_support.h"

namespace quiz {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A window with one button, one menu item and one timer that records which
// handlers ran; the test reaches its inputs and writes directly.
class TinyWindow : public WindowModel {
 public:
  using WindowModel::Click;
  using WindowModel::Disable;
  using WindowModel::Enable;
  using WindowModel::Hide;
  using WindowModel::SetBackColor;
  using WindowModel::SetCaption;
  using WindowModel::SetText;
  using WindowModel::Show;
  using WindowModel::Tick;

  // The window itself counts as an element too, so these five rows make six ids, 0 to 5.
  TinyWindow()
      : WindowModel({.name = "FormT"},
                    {{.name = "Button", .kind = Kind::kButton},
                     {.name = "Label", .kind = Kind::kLabel},
                     {.name = "Menu", .kind = Kind::kMenu},
                     {.name = "Item", .kind = Kind::kMenuItem, .container = "Menu"},
                     {.name = "Timer", .kind = Kind::kTimer, .interval = 10}}) {}
  // Clicks and ticks share this list, in the order in which they reached a handler.
  std::vector<std::string> ran;

 protected:
  void OnClick(ElementId id) override { ran.emplace_back(At(id).layout.name); }
  void OnTick(ElementId id) override { ran.emplace_back(At(id).layout.name); }
  void OnCloseRequest() override {}
};

class WindowModelTest : public ::testing::Test {
 protected:
  ElementId Id(std::string_view name) const { return model.Id(name); }
  TinyWindow model;
  // Declared after model, because it is built from it.
  testing::Recorder recorder{model};
};

// Each write gives the value that is already there, so the test also pins the starting state:
// Button shown and enabled, Label empty, the window hidden.
TEST_F(WindowModelTest, UnchangedWriteNotifiesNobody) {
  model.Show(Id("Button"));
  model.Enable(Id("Button"));
  model.SetCaption(Id("Label"), "");
  model.SetText(Id("Label"), "");
  model.Hide(WindowModel::kWindow);
  EXPECT_THAT(recorder.notices, IsEmpty());
}

TEST_F(WindowModelTest, EachChangeNotifiesOnceInOrder) {
  model.Hide(Id("Button"));
  model.SetBackColor(Id("Button"), palette::kRed);
  // The same colour again sends nothing: six writes, five notices.
  model.SetBackColor(Id("Button"), palette::kRed);
  model.SetCaption(Id("Label"), "39");
  model.Disable(Id("Timer"));
  model.Show(WindowModel::kWindow);
  EXPECT_THAT(recorder.notices,
              ElementsAre("FormT.Button.Visible", "FormT.Button.BackColor", "FormT.Label.Caption",
                          "FormT.Timer.Enabled", "FormT.FormT.Visible"));
}

TEST_F(WindowModelTest, ClicksReachOnlyVisibleEnabledButtonsOfAVisibleWindow) {
  model.Click(Id("Button"));  // window hidden
  model.Click(Id("Item"));
  model.Show(WindowModel::kWindow);
  model.Click(Id("Label"));  // labels take no clicks
  model.Click(Id("Timer"));
  model.Click(Id("Button"));  // reaches
  model.Click(Id("Item"));    // reaches
  model.Disable(Id("Button"));
  model.Click(Id("Button"));
  // Enabled again so that being hidden is all that stops the next click.
  model.Enable(Id("Button"));
  model.Hide(Id("Button"));
  model.Click(Id("Button"));
  // Click drops ids out of range, whereas At and SetCaption end the program on them.
  model.Click(-1);
  model.Click(99);
  EXPECT_THAT(model.ran, ElementsAre("Button", "Item"));
}

TEST_F(WindowModelTest, ElementsLeaveOutTheWindow) {
  std::vector<std::string_view> names;
  for (ElementId id : model.Elements()) names.push_back(model.At(id).layout.name);
  EXPECT_THAT(names, ElementsAre("Button", "Label", "Menu", "Item", "Timer"));
}

TEST_F(WindowModelTest, AMissingNameOrIdStopsTheProgram) {
  EXPECT_EQ(model.Find("Comand1"), std::nullopt);
  // EXPECT_DEATH runs its statement in a child process, so model is still there for the next line.
  // Count() is the first id past the end.
  EXPECT_DEATH(model.Id("Comand1"), "FormT has no element named \"Comand1\"");
  EXPECT_DEATH(model.At(-1), "FormT has no element -1");
  EXPECT_DEATH(model.SetCaption(model.Count(), "x"), "FormT has no element 6");
}

TEST_F(WindowModelTest, TicksRunOnlyWhileTheTimerIsEnabledWhateverTheWindow) {
  model.Tick(Id("Timer"));  // window hidden: still ticks
  model.Disable(Id("Timer"));
  model.Tick(Id("Timer"));
  // Button is enabled but is no timer, so this tick is dropped as well.
  model.Tick(Id("Button"));
  EXPECT_THAT(model.ran, ElementsAre("Timer"));
}

}  // namespace
}  // namespace quiz
