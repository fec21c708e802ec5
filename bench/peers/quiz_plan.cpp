/*
 * Turns the quiz's layout tables, which hold twips, packed colours and font names, into the
 * pixels, colour parts and installed faces that the peers draw with. The hub's plan and the ticket
 * plans are built on first use and then handed out by const reference. Rows are found by element
 * name, and a name that is not in the window ends the program.
 */
#include "bench/peers/quiz_plan.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/hub_layout.h"
#include "core/quiz.h"
#include "core/ticket.h"
#include "core/ticket_layout.h"

namespace quiz::bench {

int ToPixels(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

PixelRect ToPixels(const Rect& twips) {
  const int x = ToPixels(twips.left);
  const int y = ToPixels(twips.top);
  // The size is the distance between the rounded edges, so elements that touch in twips still
  // touch in pixels. Left 20 and width 20 give edges 1 and 3, so a width of 2, though 20 twips
  // alone round to 1.
  return {x, y, ToPixels(twips.left + twips.width) - x, ToPixels(twips.top + twips.height) - y};
}

// Red is in the lowest byte and blue in the third: 0xFF8000 gives red 0, green 128 and blue 255.
Rgb ToRgb(Colour colour) {
  return {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
          static_cast<int>((colour >> 16) & 0xFF)};
}

std::string Hex(Colour colour) {
  const Rgb rgb = ToRgb(colour);
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
  return text;
}

FaceSpec FaceOf(const Font& font) {
  const int pixels = static_cast<int>(std::lround(font.points * 96 / 72));
  if (font.face == "Arial Narrow")
    return {"Liberation Sans Narrow", pixels, font.bold, font.italic};
  // This face is heavy in itself, so its substitute is bold whatever the font says.
  if (font.face == "Arial Black") return {"DejaVu Sans", pixels, true, font.italic};
  if (font.face == "MS Sans Serif") return {"Liberation Sans", pixels, font.bold, font.italic};
  // The toolkits' default interface font on this desktop: 9 pt.
  return {"DejaVu Sans", 12, false, false};
}

const ElementLayout& WindowPlan::Row(std::string_view name) const {
  for (const ElementLayout& row : rows) {
    if (row.name == name) return row;
  }
  std::fprintf(stderr, "%.*s has no element %.*s\n", static_cast<int>(window.name.size()),
               window.name.data(), static_cast<int>(name.size()), name.data());
  std::exit(2);
}

// Climbs from container to container until a row has none, so the containers must not form a ring.
// Each level is rounded before it is added.
PixelRect WindowPlan::ClientRect(std::string_view name) const {
  const ElementLayout& row = Row(name);
  PixelRect rect = ToPixels(row.rect);
  if (!row.container.empty()) {
    const PixelRect outer = ClientRect(row.container);
    rect.x += outer.x;
    rect.y += outer.y;
  }
  return rect;
}

namespace {

HubPlan MakeHub() {
  HubPlan hub;
  hub.window = kHubWindow;
  hub.rows = HubLayout();
  hub.credits = "Label1";
  hub.menu_view = {"Label2", "Shape1", "Label3", "Frame1"};
  for (int k = 1; k <= kTicketCount; ++k) {
    hub.ticket_buttons[static_cast<std::size_t>(k - 1)] = HubTicketButton(k);
    hub.menu_view.push_back(HubTicketButton(k));
  }
  // Placed by ticket number, so the order of the table does not matter.
  for (const HubResultsRow& row : kHubResults) {
    hub.results_boxes[static_cast<std::size_t>(row.ticket - 1)] = row.box;
  }
  hub.total_box = "Text19";
  hub.final_panel = "Frame2";
  hub.final_total = "Label23";
  hub.exit_button = "Command99";
  return hub;
}

TicketPlan MakeTicket(int k) {
  // Without the qualifier this would name the Ticket() of this namespace, which is itself filled
  // from here.
  const TicketRow& row = quiz::Ticket(k);
  TicketPlan ticket;
  ticket.window = TicketWindow(row);
  ticket.rows = TicketLayout(row);
  for (std::size_t q = 0; q < 3; ++q) {
    ticket.questions[q] = kQuestionLabels[q];
    for (std::size_t a = 0; a < 4; ++a) ticket.answers[q][a] = kAnswerButtons[q][a];
    ticket.scoring[q] = kAnswerButtons[q][row.questions[q].scoring];
  }
  ticket.results = row.results_button;
  return ticket;
}

}  // namespace

const HubPlan& Hub() {
  static const HubPlan hub = MakeHub();
  return hub;
}

// The first call builds the plans of all tickets, whichever is asked for; k runs from 1 to
// kTicketCount.
const TicketPlan& Ticket(int k) {
  static const std::array<TicketPlan, kTicketCount> tickets = [] {
    std::array<TicketPlan, kTicketCount> all;
    for (int t = 1; t <= kTicketCount; ++t) all[static_cast<std::size_t>(t - 1)] = MakeTicket(t);
    return all;
  }();
  return tickets[static_cast<std::size_t>(k - 1)];
}

}  // namespace quiz::bench
