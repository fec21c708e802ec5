/*
 * Checks, on fixed strings, how X11 and Wayland display settings are reduced to one name per
 * display, and how such a name becomes part of a file name.
 */
#include "core/display_identity.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace quiz {
namespace {

// Each spelling of a DISPLAY value and the one name it must give.
TEST(DisplayIdentity, EverySpellingOfOneDisplayGivesOneName) {
  // A local host, a screen number after the dot and a leading zero all drop out, while a remote
  // host stays in the name. Malformed values give an empty name.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {":71", ":71"},
      {"unix:71", ":71"},
      {":71.0", ":71"},
      {":71.1", ":71"},
      {"unix:71.0", ":71"},
      {":071", ":71"},
      {"localhost:71", ":71"},
      {"127.0.0.1:71.0", ":71"},
      {"tcp/localhost:71", ":71"},
      {"unix/:71", ":71"},
      {"/tmp/.X11-unix/X71", ":71"},
      {":7", ":7"},
      {"school-server:3.0", "school-server:3"},
      {"10.0.0.5:71", "10.0.0.5:71"},
      {"", ""},
      {"nonsense", ""},
      {":", ""},
      {":x1", ""},
      {":71x", ""},
      {"/tmp/.X11-unix/Xa", ""},
  };
  for (const auto& [display, identity] : cases) {
    EXPECT_EQ(X11DisplayIdentity(display), identity) << "DISPLAY=" << display;
  }
}

// An empty name falls back to wayland-0, a trailing slash is not doubled, and an absolute socket
// path ignores the directory.
TEST(DisplayIdentity, AWaylandSocketIsAPathInItsRuntimeDirectory) {
  EXPECT_EQ(WaylandDisplayIdentity("", "/run/user/1000"), "/run/user/1000/wayland-0");
  EXPECT_EQ(WaylandDisplayIdentity("wayland-1", "/run/user/1000/"), "/run/user/1000/wayland-1");
  EXPECT_EQ(WaylandDisplayIdentity("/run/user/1000/wayland-1", "/elsewhere"),
            "/run/user/1000/wayland-1");
}

// Both ':' and '/' turn into '-', also at the start.
TEST(DisplayIdentity, AFileNamePartHoldsNoSeparator) {
  EXPECT_EQ(FileNamePart(":71"), "-71");
  EXPECT_EQ(FileNamePart("school-server:3"), "school-server-3");
  EXPECT_EQ(FileNamePart("/run/user/1000/wayland-0"), "-run-user-1000-wayland-0");
}

}  // namespace
}  // namespace quiz
