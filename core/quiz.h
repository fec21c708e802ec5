#pragma once

#include <cstddef>
#include <string_view>

namespace quiz {

// The number of tickets, numbered 1..kTicketCount.
inline constexpr int kTicketCount = 13;
// Each ticket asks this many questions, each with this many answers, one of
// which scores a point.
inline constexpr std::size_t kQuestionsPerTicket = 3;
inline constexpr std::size_t kAnswersPerQuestion = 4;
// A point for every question of every ticket.
inline constexpr int kMaxScore = kTicketCount * static_cast<int>(kQuestionsPerTicket);

// The program's name: the hub's title and what the desktop calls it. A
// no-break space keeps "по" off the end of a line.
inline constexpr std::string_view kAppTitle = "Тест-викторина по\u00A0роману «Велдран»";

}  // namespace quiz
