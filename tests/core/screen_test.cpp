/*
 * Drives a small concrete Screen through its setters, Click and Tick, and checks what comes out on
 * two sides: the change notices a Recorder collects and the handler calls the screen logs in ran.
 * The fixture builds a new screen with a hidden window for each test, so tests that need clicks to
 * arrive must show the window first. Lookups by name or id are checked as well, including those
 * that end the process.
 */
#include "core/screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/palette.h"
#include "test_support.h"

namespace quiz {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A window with one button, one menu item and one timer that records which
// handlers ran.
class TinyScreen : public Screen {
 public:
  // The window counts as an element beside these five rows, so Count() is 6 and id 6 is one past
  // the end.
  TinyScreen()
      : Screen({.name = "FormT"}, {{.name = "Button", .kind = Kind::kButton},
                                   {.name = "Label", .kind = Kind::kLabel},
                                   {.name = "Menu", .kind = Kind::kMenu},
                                   {.name = "Item", .kind = Kind::kMenuItem, .container = "Menu"},
                                   {.name = "Timer", .kind = Kind::kTimer, .interval = 10}}) {}
  std::vector<std::string> ran;

 protected:
  // Clicks and ticks write to the same list, so a handler of either kind that runs unexpectedly
  // shows up in it.
  void OnClick(ElementId id) override { ran.emplace_back(At(id).layout.name); }
  void OnTick(ElementId id) override { ran.emplace_back(At(id).layout.name); }
  void OnCloseRequest() override {}
};

class ScreenTest : public ::testing::Test {
 protected:
  ElementId Id(std::string_view name) const { return screen.Id(name); }
  TinyScreen screen;
  // Declared after screen, so it is destroyed first and can still unregister from a living model.
  testing::Recorder recorder{screen};
};

TEST_F(ScreenTest, UnchangedWriteNotifiesNobody) {
  screen.Show(Id("Button"));
  screen.Enable(Id("Button"));
  // Each call in this test writes the value already held: the label starts with empty caption and
  // text, and the window starts hidden.
  screen.SetCaption(Id("Label"), "");
  screen.SetText(Id("Label"), "");
  screen.Hide(Screen::kWindow);
  EXPECT_THAT(recorder.notices, IsEmpty());
}

TEST_F(ScreenTest, EachChangeNotifiesOnceInOrder) {
  screen.Hide(Id("Button"));
  screen.SetBackColor(Id("Button"), palette::kRed);
  // Repeating the colour adds no notice, so six calls give five entries.
  screen.SetBackColor(Id("Button"), palette::kRed);
  screen.SetCaption(Id("Label"), "39");
  screen.Disable(Id("Timer"));
  screen.Show(Screen::kWindow);
  EXPECT_THAT(recorder.notices,
              ElementsAre("FormT.Button.Visible", "FormT.Button.BackColor", "FormT.Label.Caption",
                          "FormT.Timer.Enabled", "FormT.FormT.Visible"));
}

TEST_F(ScreenTest, ClicksReachOnlyVisibleEnabledButtonsOfAVisibleWindow) {
  screen.Click(Id("Button"));  // window hidden
  screen.Click(Id("Item"));
  screen.Show(Screen::kWindow);
  screen.Click(Id("Label"));  // labels take no clicks
  screen.Click(Id("Timer"));
  screen.Click(Id("Button"));  // reaches
  screen.Click(Id("Item"));    // reaches
  screen.Disable(Id("Button"));
  screen.Click(Id("Button"));
  screen.Enable(Id("Button"));
  screen.Hide(Id("Button"));
  screen.Click(Id("Button"));
  // Click ignores ids that name no element, whereas At and SetCaption stop the program on them.
  screen.Click(-1);
  screen.Click(99);
  EXPECT_THAT(screen.ran, ElementsAre("Button", "Item"));
}

TEST_F(ScreenTest, ElementsLeaveOutTheWindow) {
  std::vector<std::string_view> names;
  for (ElementId id : screen.Elements()) names.push_back(screen.At(id).layout.name);
  EXPECT_THAT(names, ElementsAre("Button", "Label", "Menu", "Item", "Timer"));
}

TEST_F(ScreenTest, AMissingNameOrIdStopsTheProgram) {
  // Find reports an unknown name as an empty optional; Id treats the same name as fatal.
  EXPECT_EQ(screen.Find("Comand1"), std::nullopt);
  EXPECT_DEATH(screen.Id("Comand1"), "FormT has no element named \"Comand1\"");
  EXPECT_DEATH(screen.At(-1), "FormT has no element -1");
  EXPECT_DEATH(screen.SetCaption(screen.Count(), "x"), "FormT has no element 6");
}

TEST_F(ScreenTest, TicksRunOnlyWhileTheTimerIsEnabledWhateverTheWindow) {
  screen.Tick(Id("Timer"));  // window hidden: still ticks
  screen.Disable(Id("Timer"));
  screen.Tick(Id("Timer"));
  screen.Tick(Id("Button"));
  EXPECT_THAT(screen.ran, ElementsAre("Timer"));
}

}  // namespace
}  // namespace quiz
