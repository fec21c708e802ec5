#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/screen.h"
#include "core/quiz.h"

namespace quiz {

// The hub window Form1: its window values and its element table.
extern const WindowLayout kHubWindow;
const std::vector<ElementLayout>& HubLayout();

// The ticket buttons in the fixed order in which the handlers take them.
inline constexpr std::array<std::string_view, kTicketCount> kTicketButtonOrder = {
    "Command2",  "Command3",  "Command7",  "Command9",  "Command11", "Command12", "Command13",
    "Command14", "Command15", "Command16", "Command17", "Command18", "Command19"};

// The hub button of ticket k, by ticket: "1" is Command2, "2" Command15, ...
inline constexpr std::array<std::string_view, kTicketCount> kTicketButtonOfTicket = {
    "Command2",  "Command15", "Command3",  "Command19", "Command18", "Command9", "Command11",
    "Command12", "Command17", "Command13", "Command14", "Command16", "Command7"};

}  // namespace quiz
