#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/layout.h"
#include "core/quiz.h"

namespace quiz {

// The hub window Form1: its window values and its element table.
extern const WindowLayout kHubWindow;
const std::vector<ElementLayout>& HubLayout();

// The hub button of one ticket: where it sits and its place in the tab order.
struct HubTicketRow {
  int ticket;
  std::string_view button;
  int left;
  int top;
  int tab_index;
};

// The ticket buttons in the fixed order in which the handlers show, hide and
// check them: ascending button numbers. The tab order follows the grid as
// it is seen, row by row and left to right, which is the order of the
// ticket numbers.
inline constexpr std::array<HubTicketRow, kTicketCount> kHubTickets = {{
    {1, "Command2", 4680, 2880, 2},
    {3, "Command3", 9720, 2880, 4},
    {13, "Command7", 7200, 5760, 14},
    {6, "Command9", 9720, 3600, 7},
    {7, "Command11", 4680, 4320, 8},
    {8, "Command12", 7200, 4320, 9},
    {10, "Command13", 4680, 5040, 11},
    {11, "Command14", 7200, 5040, 12},
    {2, "Command15", 7200, 2880, 3},
    {12, "Command16", 9720, 5040, 13},
    {9, "Command17", 9720, 4320, 10},
    {5, "Command18", 7200, 3600, 6},
    {4, "Command19", 4680, 3600, 5},
}};

// The row of ticket k (1..kTicketCount).
constexpr const HubTicketRow& HubTicket(int k) {
  for (const HubTicketRow& row : kHubTickets) {
    if (row.ticket == k) return row;
  }
  return kHubTickets.front();  // never reached for a ticket number
}

// The hub button of ticket k: "1" is Command2, "2" Command15, ...
constexpr std::string_view HubTicketButton(int k) { return HubTicket(k).button; }

// One row of the results panel, in ticket order: the label, the box that
// shows the ticket's points, the timer that copies them in (kHubTimers) and
// the row's top.
struct HubResultsRow {
  int ticket;
  std::string_view label;
  std::string_view box;
  std::string_view timer;
  int top;
};

inline constexpr std::array<HubResultsRow, kTicketCount> kHubResults = {{
    {1, "Label4", "Text1", "Timer3", 600},
    {2, "Label5", "Text2", "Timer4", 960},
    {3, "Label6", "Text3", "Timer5", 1320},
    {4, "Label7", "Text4", "Timer6", 1680},
    {5, "Label8", "Text5", "Timer7", 2040},
    {6, "Label9", "Text6", "Timer8", 2400},
    {7, "Label10", "Text7", "Timer9", 2760},
    {8, "Label11", "Text8", "Timer10", 3120},
    {9, "Label12", "Text9", "Timer11", 3480},
    {10, "Label13", "Text10", "Timer12", 3840},
    {11, "Label14", "Text11", "Timer13", 4200},
    {12, "Label15", "Text12", "Timer14", 4560},
    {13, "Label16", "Text13", "Timer15", 4920},
}};

// One timer of the hub: its name, its period in ms, and whether it runs from
// the start.
struct HubTimerRow {
  std::string_view name;
  int interval;
  bool enabled;
};

// Timer1 does nothing; Timer2 brings the menu; Timer3 to Timer15 copy the
// tickets' points into their results boxes; Timer21 copies the total;
// Timer22, started with the menu, watches for the last ticket.
inline constexpr std::array<HubTimerRow, kTicketCount + 4> kHubTimers = {{
    {"Timer1", 4000, true},
    {"Timer2", 4000, true},
    {"Timer3", 1000, true},
    {"Timer4", 1000, true},
    {"Timer5", 1000, true},
    {"Timer6", 1000, true},
    {"Timer7", 1000, true},
    {"Timer8", 1000, true},
    {"Timer9", 1000, true},
    {"Timer10", 1000, true},
    {"Timer11", 1000, true},
    {"Timer12", 1000, true},
    {"Timer13", 1000, true},
    {"Timer14", 1000, true},
    {"Timer15", 1000, true},
    {"Timer21", 1000, true},
    {"Timer22", 1, false},
}};

}  // namespace quiz
