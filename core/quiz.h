#pragma once

#include <string_view>

namespace quiz {

// The number of tickets, numbered 1..kTicketCount.
inline constexpr int kTicketCount = 13;

// The program's name: the hub's title and what the desktop calls it.
inline constexpr std::string_view kAppTitle = "Тест-Викторина по роману Велдран";

}  // namespace quiz
