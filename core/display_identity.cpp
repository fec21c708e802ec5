/*
 * Reduces the spellings of a display to one string, so that values can be compared and, through
 * FileNamePart(), used in file names. It works on the text alone: no socket is opened and no host
 * name is looked up, so this machine is known only by the names listed here.
 */
#include "core/display_identity.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace quiz {

namespace {

constexpr std::string_view kSocketDirectory = "/tmp/.X11-unix/X";

// Host names by which a display on this machine is reached: none (the
// local socket), "unix", and the loopback addresses over TCP.
bool IsThisMachine(std::string_view host) {
  constexpr std::array<std::string_view, 5> kLocal = {"", "unix", "localhost", "127.0.0.1",
                                                      "[::1]"};
  return std::find(kLocal.begin(), kLocal.end(), host) != kLocal.end();
}

// The display number of "71" or "71.0", without leading zeros; empty when
// it is not one.
std::string DisplayNumber(std::string_view text) {
  text = text.substr(0, text.find('.'));
  unsigned number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The number must fill the whole text and fit its type: "7a" and an empty text are refused,
  // while "071" becomes "71".
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  return std::to_string(number);
}

}  // namespace

std::string X11DisplayIdentity(std::string_view display) {
  if (display.starts_with(kSocketDirectory)) {
    const std::string number = DisplayNumber(display.substr(kSocketDirectory.size()));
    return number.empty() ? std::string() : ":" + number;
  }
  // At most one prefix is removed, so "tcp/localhost:71" goes on as "localhost:71".
  for (std::string_view protocol : {"unix/", "tcp/", "inet/", "inet6/"}) {
    if (display.starts_with(protocol)) {
      display.remove_prefix(protocol.size());
      break;
    }
  }
  // The last colon is the one before the number, since an IPv6 host has its own: "[::1]:71" splits
  // into "[::1]" and "71".
  const std::size_t colon = display.rfind(':');
  if (colon == std::string_view::npos) return {};
  const std::string number = DisplayNumber(display.substr(colon + 1));
  if (number.empty()) return {};
  const std::string_view host = display.substr(0, colon);
  return (IsThisMachine(host) ? std::string() : std::string(host)) + ":" + number;
}

std::string WaylandDisplayIdentity(std::string_view wayland_display, std::string_view runtime_dir) {
  const std::string_view name = wayland_display.empty() ? "wayland-0" : wayland_display;
  if (name.starts_with('/')) return std::string(name);
  std::string path(runtime_dir);
  // An empty directory adds no slash, which would turn the relative name into a path from the
  // root.
  if (!path.empty() && !path.ends_with('/')) path += '/';
  return path + std::string(name);
}

std::string FileNamePart(std::string_view identity) {
  std::string part(identity);
  for (char& c : part) {
    // Compared by byte, so the locale has no say and each byte of a non-ASCII letter becomes its
    // own '-'; ":71" gives "-71".
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '.' || c == '-';
    if (!plain) c = '-';
  }
  return part;
}

}  // namespace quiz
