#pragma once

// The vocabulary of window layouts: what a row of a layout table says about
// one element, and what the window says about itself.

#include <cstdint>
#include <optional>
#include <string_view>

namespace quiz {

// Geometry in twips, relative to the element's container.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A colour stored as &H00BBGGRR&: low byte red, then green, then blue.
using Colour = std::uint32_t;

// A font face and size in points; an empty face means the toolkit's default
// interface font.
struct Font {
  std::string_view face{};
  double points = 0;
  bool bold = false;
  bool italic = false;
  friend bool operator==(const Font&, const Font&) = default;
};

enum class Kind { kForm, kButton, kLabel, kTextBox, kFrame, kShape, kTimer, kMenu, kMenuItem };

// The kind's name in the front ends' plans: "button", "menuitem"...
constexpr std::string_view KindName(Kind kind) {
  switch (kind) {
    case Kind::kForm:
      return "form";
    case Kind::kButton:
      return "button";
    case Kind::kLabel:
      return "label";
    case Kind::kTextBox:
      return "textbox";
    case Kind::kFrame:
      return "frame";
    case Kind::kShape:
      return "shape";
    case Kind::kTimer:
      return "timer";
    case Kind::kMenu:
      return "menu";
    case Kind::kMenuItem:
      return "menuitem";
  }
  return "form";
}

enum class Alignment { kLeft = 0, kCentre = 2 };
enum class BackStyle { kTransparent = 0, kOpaque = 1 };

// One row of a window's layout: everything about an element that the
// builder needs, and its initial state.
struct ElementLayout {
  std::string_view name{};
  Kind kind = Kind::kLabel;
  std::string_view container{};  // empty: the window's client area (or the menu bar)
  Rect rect{};
  std::string_view caption{};
  std::optional<Colour> back_color{};  // nullopt: the toolkit's default
  std::optional<Colour> fore_color{};
  Font font{};
  Alignment alignment = Alignment::kLeft;
  BackStyle back_style = BackStyle::kOpaque;
  std::optional<Colour> border_color{};
  int tab_index = -1;  // -1: takes no focus
  int interval = 0;    // timers, in ms
  // What a screen reader reads for this element, besides what it shows.
  // The label whose reading names this element (a results box by its row).
  std::string_view labelled_by{};
  // The label whose reading follows the element's name (the exit button:
  // the final total).
  std::string_view described_by{};
  // The label that names the group of choices this button is one of (an
  // answer: its question). A reader reads the group's name once, as the
  // focus enters the group, and the buttons by their captions.
  std::string_view grouped_by{};
  // Read after the name while the element is disabled (a ticket already
  // taken: "Билет 4 пройден").
  std::string_view disabled_reading{};
  // A sentence read in place of the caption (a bare number on screen):
  // "{}" stands for the caption, or for spoken_blank while it is empty.
  std::string_view spoken{};
  std::string_view spoken_blank{};
  // A label that a reader hears whenever it shows, after the focused button
  // (the credits, the hub's instructions).
  bool announced = false;
  // The button that has the focus when its window comes up, and the one
  // Escape presses.
  bool is_default = false;
  bool is_cancel = false;
  // A choice that cannot be undone ("Да", which ends the run): the arrow
  // keys never bring the focus to it, and a key presses it only once the
  // focus has stood on it for the double-click interval.
  bool deliberate = false;
  bool visible = true;
  bool enabled = true;
  friend bool operator==(const ElementLayout&, const ElementLayout&) = default;
};

// The window's own layout values, shared by all its elements.
struct WindowLayout {
  std::string_view name{};             // Form1, Form2, ...
  std::string_view title{};            // never shown: the windows have no title bar
  std::string_view accessible_name{};  // what a screen reader calls the window
  int client_width = 0;                // twips
  int client_height = 0;
  Colour back_color = 0;
  // While it is open, no other window takes input.
  bool modal = false;
  friend bool operator==(const WindowLayout&, const WindowLayout&) = default;
};

}  // namespace quiz
