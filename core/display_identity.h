#pragma once

#include <string>
#include <string_view>

namespace quiz {

// The one name of the X display that a DISPLAY value reaches, so that every
// spelling of one display gives one name: ":71", "unix:71", ":71.0",
// "localhost:71", "tcp/localhost:71" and "/tmp/.X11-unix/X71" all give
// ":71" (the screen after the dot does not make another display); a remote
// display keeps its host ("host:71"). Empty when the value names no display.
std::string X11DisplayIdentity(std::string_view display);

// The Wayland compositor's socket: WAYLAND_DISPLAY ("wayland-0" when unset)
// as an absolute path, a relative name being relative to the runtime
// directory the compositor was given.
std::string WaylandDisplayIdentity(std::string_view wayland_display, std::string_view runtime_dir);

// The identity as a part of a file name: letters, digits, '.', '_' and '-'
// stay, anything else becomes '-'.
std::string FileNamePart(std::string_view identity);

}  // namespace quiz
