#pragma once

// What the peer programs and the frame clock take from the quiz's content:
// the windows' element rows, converted to pixels, colours and installed
// faces, and the names that the quiz's handlers work on. Standard library
// only, so that every peer (and the Tk peer's data generator) shares it.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/layout.h"

namespace quiz::bench {

// A rectangle in pixels at 96 dpi (15 twips a pixel), each edge rounded on
// its own as the quiz does.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
PixelRect ToPixels(const Rect& twips);
int ToPixels(int twips);

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};
Rgb ToRgb(Colour colour);
// "#rrggbb"
std::string Hex(Colour colour);

// The installed face that stands for a layout font, at its pixel size: the
// quiz's own substitutes. An empty face is the default interface font.
struct FaceSpec {
  std::string_view family;
  int pixels = 0;
  bool bold = false;
  bool italic = false;
};
FaceSpec FaceOf(const Font& font);

// One window: its values and rows as the quiz lays them out.
struct WindowPlan {
  WindowLayout window;
  std::vector<ElementLayout> rows;

  const ElementLayout& Row(std::string_view name) const;
  // The element's rectangle in the window's client area, its container's
  // place added.
  PixelRect ClientRect(std::string_view name) const;
  int ClientWidth() const { return ToPixels(window.client_width); }
  int ClientHeight() const { return ToPixels(window.client_height); }
};

// The hub and the names its views are made of.
struct HubPlan : WindowPlan {
  std::string_view credits;                         // Label1
  std::vector<std::string_view> menu_view;          // shown when the credits go
  std::array<std::string_view, 13> ticket_buttons;  // ticket k in slot k - 1
  std::array<std::string_view, 13> results_boxes;   // ticket k in slot k - 1
  std::string_view total_box;                       // Text19
  std::string_view final_panel;                     // Frame2
  std::string_view final_total;                     // Label23
  std::string_view exit_button;                     // Command99
};
const HubPlan& Hub();

// A ticket window and its three questions.
struct TicketPlan : WindowPlan {
  std::array<std::string_view, 3> questions;               // label names
  std::array<std::array<std::string_view, 4>, 3> answers;  // button names by question
  std::array<std::string_view, 3> scoring;                 // the right answer of each
  std::string_view results;                                // "Результаты"
};
const TicketPlan& Ticket(int k);

}  // namespace quiz::bench
