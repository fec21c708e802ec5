// The choice of windowing platforms before the application object exists,
// and what the program says when none can start.

#include "ui/startup.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <array>
#include <optional>

#include "ui/startup_platform.h"

namespace quiz::ui {
namespace {

// One row of the plan table. The reason and the flag are checked on the plan itself when platforms
// is "", and otherwise on what WhyNoneStarted gives for the same facts.
struct PlanCase {
  const char* name;
  DisplayFacts facts;
  const char* platforms;  // "": none can start
  const char* reason;     // why none can start, or why none of the platforms did
  bool plugin_missing;    // that reason is the missing Wayland plugin
};

class PlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanTest, TriesXFirstAndNamesTheRealCause) {
  const PlanCase& c = GetParam();
  const PlatformPlan plan = PlanPlatform(c.facts);
  EXPECT_EQ(plan.platforms, c.platforms);
  // A plan without platforms already carries its reason. With platforms, the reason exists only
  // once they have all failed, so it is asked for separately: "Neither" checks the plan, "XOnly"
  // plans "xcb" and checks WhyNoneStarted.
  const PlatformPlan failure = plan.platforms.empty() ? plan : WhyNoneStarted(c.facts);
  EXPECT_EQ(failure.reason, c.reason);
  EXPECT_EQ(failure.plugin_missing, c.plugin_missing);
  // Holds on both routes: an explanation of failure never offers a platform to try.
  EXPECT_TRUE(failure.platforms.empty());
}

// Names for the last two fields of DisplayFacts, in that order. Both are plain bools filled by
// position, so swapping them would still compile.
constexpr bool kListening = true;
constexpr bool kPlugin = true;

// An empty display string stands for an unset variable. The flag is true just where something
// listens on the Wayland display and the plugin is missing; in "DeadWaylandWithoutPlugin" it stays
// false, because the plugin alone would not bring up a display.
INSTANTIATE_TEST_SUITE_P(
    Environments, PlanTest,
    ::testing::Values(
        PlanCase{"Neither", {}, "", "neither DISPLAY nor WAYLAND_DISPLAY is set", false},
        PlanCase{"XOnly",
                 {":1", "", false, false},
                 "xcb",
                 "cannot connect to the X display \":1\"",
                 false},
        PlanCase{"WaylandOnly",
                 {"", "wayland-0", kListening, kPlugin},
                 "wayland",
                 "cannot connect to the Wayland display \"wayland-0\"",
                 false},
        PlanCase{"WaylandOnlyWithoutPlugin",
                 {"", "wayland-0", kListening, false},
                 "",
                 "the Wayland display \"wayland-0\" is there, but the Qt Wayland plugin "
                 "(package qt6-wayland) is missing",
                 true},
        PlanCase{"DeadWaylandWithoutPlugin",
                 {"", "wayland-0", false, false},
                 "",
                 "nothing listens on the Wayland display \"wayland-0\", and the Qt Wayland "
                 "plugin (package qt6-wayland) is missing too",
                 false},
        PlanCase{"Both",
                 {":1", "wayland-0", kListening, kPlugin},
                 "xcb;wayland",
                 "cannot connect to the X display \":1\", nor to the Wayland display "
                 "\"wayland-0\"",
                 false},
        // Without the plugin X is all there is; when X is gone the plugin is
        // what the user can mend.
        PlanCase{"BothWithoutPlugin",
                 {":1", "wayland-0", kListening, false},
                 "xcb",
                 "cannot connect to the X display \":1\"; the Wayland display \"wayland-0\" "
                 "is there, but the Qt Wayland plugin (package qt6-wayland) is missing",
                 true}),
    [](const ::testing::TestParamInfo<PlanCase>& instance) {
      // GoogleTest makes this the end of the test's name, so each row needs a unique name of
      // letters and digits, without spaces.
      return std::string(instance.param.name);
    });

// Both calls pass the same reason, so the flag alone decides which text comes before it.
TEST(NoDisplayLine, NamesTheMissingPluginOrTheMissingDisplayInBothLanguages) {
  EXPECT_EQ(NoDisplayLine("why", false),
            "veldran-quiz: нет графического дисплея / no graphical display available (why)\n");
  EXPECT_EQ(NoDisplayLine("why", true),
            "veldran-quiz: нет модуля Wayland для Qt, установите пакет qt6-wayland / the Qt "
            "Wayland plugin is missing: install the package qt6-wayland (why)\n");
}

TEST(FellBackToWaylandLine, SaysXWasGoneAndWaylandIsUsed) {
  EXPECT_EQ(FellBackToWaylandLine({":1", "wayland-0", true, true}),
            "veldran-quiz: дисплей X \":1\" недоступен, викторина идёт через Wayland / cannot "
            "connect to the X display \":1\"; the quiz runs on the Wayland display "
            "\"wayland-0\"\n");
}

// The position in this array is also the position in saved_, whose size of 3 must follow any
// change here.
constexpr std::array<const char*, 3> kVariables = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};

// One environment and the expected outcome. A nullptr means the variable is absent, which is not
// the same as an empty value.
struct EnvironmentCase {
  const char* name;
  const char* platform;  // nullptr: unset
  const char* display;
  bool starts;
  const char* chosen;  // QT_QPA_PLATFORM afterwards
};

// The choice as it reads the environment and leaves it for Qt; Wayland, whose
// answer depends on what the machine has installed, is in the table above.
class ChoosePlatformTest : public ::testing::TestWithParam<EnvironmentCase> {
 protected:
  // A variable that is set but empty is saved as an empty value; one that is absent leaves its
  // slot without a value, so TearDown can tell them apart.
  void SetUp() override {
    for (std::size_t i = 0; i < kVariables.size(); ++i) {
      if (qEnvironmentVariableIsSet(kVariables[i])) saved_[i] = qgetenv(kVariables[i]);
    }
  }
  // The environment belongs to the whole process, so a value left behind would reach the tests
  // that run later.
  void TearDown() override {
    for (std::size_t i = 0; i < kVariables.size(); ++i) Set(kVariables[i], saved_[i]);
  }
  static void Set(const char* variable, const std::optional<QByteArray>& value) {
    if (value) {
      qputenv(variable, *value);
    } else {
      qunsetenv(variable);
    }
  }
  // The nullptr check comes first because a QByteArray made from nullptr is merely empty, and Set
  // would then define the variable instead of removing it.
  static std::optional<QByteArray> Value(const char* text) {
    return text == nullptr ? std::nullopt : std::optional<QByteArray>(text);
  }

 private:
  std::array<std::optional<QByteArray>, 3> saved_;
};

TEST_P(ChoosePlatformTest, LeavesTheUsersChoiceAndOtherwiseNamesThePlatforms) {
  const EnvironmentCase& c = GetParam();
  Set("QT_QPA_PLATFORM", Value(c.platform));
  Set("DISPLAY", Value(c.display));
  // Cleared so that the desktop running the tests has no say: with a live Wayland display and its
  // plugin, the "X11" row could get "xcb;wayland" instead of "xcb".
  qunsetenv("WAYLAND_DISPLAY");
  EXPECT_EQ(ChoosePlatform(), c.starts);
  // qgetenv returns an empty array for an absent variable and for an empty one, so absence needs
  // its own check.
  if (c.chosen == nullptr) {
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"));
  } else {
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray(c.chosen));
  }
}

// A platform set beforehand wins over the displays: "Chosen" keeps "wayland" although DISPLAY is
// ":1", and "Headless" starts with no display at all.
INSTANTIATE_TEST_SUITE_P(
    Environments, ChoosePlatformTest,
    ::testing::Values(EnvironmentCase{"NoDisplay", nullptr, nullptr, false, nullptr},
                      EnvironmentCase{"X11", nullptr, ":1", true, "xcb"},
                      EnvironmentCase{"Chosen", "wayland", ":1", true, "wayland"},
                      EnvironmentCase{"Headless", "offscreen", nullptr, true, "offscreen"}),
    [](const ::testing::TestParamInfo<EnvironmentCase>& instance) {
      return std::string(instance.param.name);
    });

}  // namespace
}  // namespace quiz::ui
