#pragma once

#include <string>

namespace quiz::ui {

// What can be known of the displays before the toolkit tries one.
struct DisplayFacts {
  std::string x11{};               // DISPLAY; empty when unset
  std::string wayland{};           // WAYLAND_DISPLAY; empty when unset
  bool wayland_listening = false;  // a compositor accepts connections there
  bool wayland_plugin = false;     // the toolkit's Wayland platform is installed
};

// The platforms to try, in order, as QT_QPA_PLATFORM lists them; X comes
// first where both are named, since on Wayland a window cannot place itself
// and the quiz's windows are centred. Empty when none can start, and then
// `reason` says why.
struct PlatformPlan {
  std::string platforms{};
  std::string reason{};
  bool plugin_missing = false;  // the reason is the missing Wayland plugin
};

PlatformPlan PlanPlatform(const DisplayFacts& facts);

// Why none of the planned platforms started: each display named, and that
// it could not be reached (or, for a Wayland display that is there, that
// the plugin is missing). Its platforms are empty.
PlatformPlan WhyNoneStarted(const DisplayFacts& facts);

// The one line on stderr when X could not be reached and the quiz runs on
// Wayland instead, ending in a newline: it stands for the toolkit's own
// messages of the failed X start, which blame a plugin.
std::string FellBackToWaylandLine(const DisplayFacts& facts);

// The one line on stderr for a plan that cannot start or a start that
// failed, ending in a newline.
std::string NoDisplayLine(const std::string& reason, bool plugin_missing);

}  // namespace quiz::ui
