/*
 * Decides from the display facts alone which platforms are worth trying, and words the outcome
 * when none is. PlanPlatform comes before any attempt and WhyNoneStarted after a failed one; the
 * reason and plugin_missing they return are what NoDisplayLine takes. Nothing here reads the
 * environment or prints, so each result depends on the arguments only.
 */
#include "ui/startup_platform.h"

namespace quiz::ui {

namespace {

constexpr const char* kPluginPackage = "qt6-wayland";

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

std::string XUnreachable(const DisplayFacts& facts) {
  return "cannot connect to the X display " + Quoted(facts.x11);
}

// A Wayland display that no platform was planned for: the plugin is missing.
PlatformPlan WaylandWithoutPlugin(const DisplayFacts& facts, const std::string& before) {
  const std::string plugin =
      std::string("the Qt Wayland plugin (package ") + kPluginPackage + ") is missing";
  // Only a listening compositor sets plugin_missing: with nothing listening, installing the
  // package alone would not help, so NoDisplayLine then gives its general message, with the plugin
  // as a detail of the reason.
  if (facts.wayland_listening) {
    return {.platforms = {},
            .reason = before + "the Wayland display " + Quoted(facts.wayland) + " is there, but " +
                      plugin,
            .plugin_missing = true};
  }
  return {.platforms = {},
          .reason = before + "nothing listens on the Wayland display " + Quoted(facts.wayland) +
                    ", and " + plugin + " too"};
}

}  // namespace

PlatformPlan PlanPlatform(const DisplayFacts& facts) {
  const bool x11 = !facts.x11.empty();
  const bool wayland = !facts.wayland.empty();
  if (!x11 && !wayland) return {.reason = "neither DISPLAY nor WAYLAND_DISPLAY is set"};
  if (!wayland) return {.platforms = "xcb"};
  if (!facts.wayland_plugin) {
    // DISPLAY ":0" with WAYLAND_DISPLAY "wayland-0" and no plugin gives just "xcb"; the missing
    // plugin comes up only if X then fails, through WhyNoneStarted.
    if (x11) return {.platforms = "xcb"};
    return WaylandWithoutPlugin(facts, "");
  }
  return {.platforms = x11 ? "xcb;wayland" : "wayland"};
}

PlatformPlan WhyNoneStarted(const DisplayFacts& facts) {
  const bool x11 = !facts.x11.empty();
  // Expects facts for which PlanPlatform named a platform: an empty Wayland name then means that X
  // was the one tried.
  if (facts.wayland.empty()) return {.reason = XUnreachable(facts)};
  if (!facts.wayland_plugin)
    return WaylandWithoutPlugin(facts, x11 ? XUnreachable(facts) + "; " : "");
  if (!x11) return {.reason = "cannot connect to the Wayland display " + Quoted(facts.wayland)};
  return {.reason = XUnreachable(facts) + ", nor to the Wayland display " + Quoted(facts.wayland)};
}

std::string FellBackToWaylandLine(const DisplayFacts& facts) {
  return "veldran-quiz: дисплей X " + Quoted(facts.x11) +
         " недоступен, викторина идёт через Wayland / " + XUnreachable(facts) +
         "; the quiz runs on the Wayland display " + Quoted(facts.wayland) + "\n";
}

std::string NoDisplayLine(const std::string& reason, bool plugin_missing) {
  if (plugin_missing) {
    return std::string("veldran-quiz: нет модуля Wayland для Qt, установите пакет ") +
           kPluginPackage + " / the Qt Wayland plugin is missing: install the package " +
           kPluginPackage + " (" + reason + ")\n";
  }
  return "veldran-quiz: нет графического дисплея / no graphical display available (" + reason +
         ")\n";
}

}  // namespace quiz::ui
