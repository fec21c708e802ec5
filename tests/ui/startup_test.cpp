// The choice of windowing platform before the application object exists.

#include "ui/startup.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <array>
#include <optional>

namespace quiz::ui {
namespace {

// The variables each case sets, saved in SetUp and put back in TearDown. saved_ is indexed in step
// with this array, so its size of 3 has to change together with it.
constexpr std::array<const char*, 3> kVariables = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};

struct PlatformCase {
  const char* name;
  const char* platform;  // nullptr: unset
  const char* display;
  const char* wayland;
  bool starts;
  const char* chosen;  // QT_QPA_PLATFORM afterwards; nullptr: still unset
};

class ChoosePlatformTest : public ::testing::TestWithParam<PlatformCase> {
 protected:
  void SetUp() override {
    // A variable that is set but empty is saved as an empty value; an unset one leaves its slot as
    // nullopt, so TearDown can tell the two apart.
    for (std::size_t i = 0; i < kVariables.size(); ++i) {
      if (qEnvironmentVariableIsSet(kVariables[i])) saved_[i] = qgetenv(kVariables[i]);
    }
  }
  void TearDown() override {
    // The environment belongs to the whole process, so whatever a case or ChoosePlatform() wrote
    // would otherwise reach the tests that run afterwards.
    for (std::size_t i = 0; i < kVariables.size(); ++i) Set(kVariables[i], saved_[i]);
  }
  static void Set(const char* variable, const std::optional<QByteArray>& value) {
    if (value) {
      qputenv(variable, *value);
    } else {
      qunsetenv(variable);
    }
  }
  // A null pointer becomes nullopt, which makes Set() remove the variable; an empty string would
  // instead leave it set to nothing.
  static std::optional<QByteArray> Value(const char* text) {
    return text == nullptr ? std::nullopt : std::optional<QByteArray>(text);
  }

 private:
  std::array<std::optional<QByteArray>, 3> saved_;
};

TEST_P(ChoosePlatformTest, StartsOnlyWithADisplayAndPrefersXcbUnderXWayland) {
  const PlatformCase& c = GetParam();
  Set("QT_QPA_PLATFORM", Value(c.platform));
  Set("DISPLAY", Value(c.display));
  Set("WAYLAND_DISPLAY", Value(c.wayland));
  EXPECT_EQ(ChoosePlatform(), c.starts);
  // qgetenv() gives an empty array for an unset variable too, so "still unset" needs its own
  // check.
  if (c.chosen == nullptr) {
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"));
  } else {
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray(c.chosen));
  }
}

// With both displays present, XWayland expects "xcb" to be written, while Chosen expects the
// preset "wayland" to survive.
INSTANTIATE_TEST_SUITE_P(
    Environments, ChoosePlatformTest,
    ::testing::Values(PlatformCase{"NoDisplay", nullptr, nullptr, nullptr, false, nullptr},
                      PlatformCase{"X11", nullptr, ":1", nullptr, true, nullptr},
                      PlatformCase{"Wayland", nullptr, nullptr, "wayland-0", true, nullptr},
                      PlatformCase{"XWayland", nullptr, ":1", "wayland-0", true, "xcb"},
                      PlatformCase{"Chosen", "wayland", ":1", "wayland-0", true, "wayland"},
                      PlatformCase{"Headless", "offscreen", nullptr, nullptr, true, "offscreen"}),
    [](const ::testing::TestParamInfo<PlatformCase>& instance) {
      return std::string(instance.param.name);
    });

}  // namespace
}  // namespace quiz::ui
