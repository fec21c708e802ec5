// Writes the Tk peer's data: the quiz's windows as Tcl dictionaries, with
// geometry in pixels (a frame's elements at their place in the client
// area), colours as #rrggbb, fonts as Tk font descriptions and texts as they
// are shown.
//
//   tk_peer_data OUTPUT.tcl

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/peers/quiz_plan.h"
#include "core/palette.h"

namespace quiz::bench {
namespace {

// A Tcl word in double quotes.
std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '\r') continue;  // "\r\n" is a line break
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (c == '\\' || c == '"' || c == '$' || c == '[' || c == ']') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

// A Tcl list of names.
std::string Names(const auto& names) {
  std::ostringstream out;
  out << '{';
  const char* gap = "";
  for (std::string_view name : names) {
    out << gap << name;
    gap = " ";
  }
  out << '}';
  return out.str();
}

// The window's size and colour, and a dictionary for each element row:
// where it lies in the client area, its caption, colours (bg empty: the
// colour of what lies below), Tk font (a negative size is in pixels) and
// state.
void WriteWindow(std::ostream& out, const WindowPlan& plan) {
  out << "width " << plan.ClientWidth() << " height " << plan.ClientHeight() << " bg "
      << Hex(plan.window.back_color) << " rows [list";
  for (const ElementLayout& row : plan.rows) {
    // Timers and the menu rows have no place in the client area.
    if (row.kind == Kind::kForm || row.kind == Kind::kTimer || row.kind == Kind::kMenu ||
        row.kind == Kind::kMenuItem)
      continue;
    const std::string_view kind = KindName(row.kind);
    const PixelRect rect = plan.ClientRect(row.name);
    const bool filled =
        row.back_color && (row.back_style == BackStyle::kOpaque || row.kind != Kind::kLabel);
    const FaceSpec face = FaceOf(row.font);
    out << " \\\n  [dict create name " << row.name << " kind " << kind << " container "
        << Quote(row.container) << " x " << rect.x << " y " << rect.y << " width " << rect.width
        << " height " << rect.height << " caption " << Quote(row.caption) << " bg "
        << Quote(filled ? Hex(*row.back_color) : "") << " fg "
        << Quote(row.fore_color ? Hex(*row.fore_color) : "#000000") << " font [list {"
        << face.family << "} -" << face.pixels << (face.bold ? " bold" : "")
        << (face.italic ? " italic" : "") << "] centre "
        << (row.alignment == Alignment::kCentre ? 1 : 0) << " visible " << (row.visible ? 1 : 0)
        << " enabled " << (row.enabled ? 1 : 0) << "]";
  }
  out << "]";
}

}  // namespace
}  // namespace quiz::bench

int main(int argc, char** argv) {
  using namespace quiz::bench;
  if (argc != 2) {
    std::fprintf(stderr, "usage: tk_peer_data OUTPUT.tcl\n");
    return 2;
  }
  std::ofstream out(argv[1]);
  out << "# The quiz's windows for tk_peer.tcl, written by tk_peer_data from core/.\n";
  out << "set red " << Hex(quiz::palette::kRed) << "\n";
  const HubPlan& hub = Hub();
  out << "set menu [list";
  for (const quiz::ElementLayout& row : hub.rows) {
    if (row.kind == quiz::Kind::kMenu || row.kind == quiz::Kind::kMenuItem) {
      out << " " << row.name << " " << Quote(row.caption);
    }
  }
  out << "]\nset hub [dict create ";
  WriteWindow(out, hub);
  out << " \\\n credits " << hub.credits << " menu_view " << Names(hub.menu_view)
      << " ticket_buttons " << Names(hub.ticket_buttons) << " results_boxes "
      << Names(hub.results_boxes) << " total_box " << hub.total_box << " final_panel "
      << hub.final_panel << " final_total " << hub.final_total << " exit_button " << hub.exit_button
      << "]\n";
  for (int k = 1; k <= 13; ++k) {
    const TicketPlan& ticket = Ticket(k);
    out << "dict set tickets " << k << " [dict create ";
    WriteWindow(out, ticket);
    out << " \\\n questions " << Names(ticket.questions) << " answers {";
    for (const auto& question : ticket.answers) out << Names(question) << " ";
    out << "} scoring " << Names(ticket.scoring) << " results " << ticket.results << "]\n";
  }
  return out ? 0 : 1;
}
