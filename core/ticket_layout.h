#pragma once

// The ticket windows' layout: what every ticket window shares, and the
// window values and element rows of one ticket, a pure function of its row.

#include <array>
#include <string_view>
#include <vector>

#include "core/layout.h"
#include "core/quiz.h"
#include "core/ticket.h"

namespace quiz {

// The elements every ticket window has, by name: the title, each question's
// label and the answer buttons of each question in button order. The
// results button's name is the ticket's own.
inline constexpr std::string_view kTitleLabel = "Label1";
inline constexpr std::array<std::string_view, kQuestionsPerTicket> kQuestionLabels = {
    "Label2", "Label3", "Label4"};
inline constexpr std::array<std::array<std::string_view, kAnswersPerQuestion>, kQuestionsPerTicket>
    kAnswerButtons = {{
        {"Command2", "Command3", "Command4", "Command5"},
        {"Command6", "Command7", "Command8", "Command9"},
        {"Command10", "Command11", "Command12", "Command13"},
    }};

// The results button's caption, the same in every ticket.
inline constexpr std::string_view kResultsCaption = "Результаты";

// The window values and the elements of the window of a ticket.
WindowLayout TicketWindow(const TicketRow& ticket);
std::vector<ElementLayout> TicketLayout(const TicketRow& ticket);

}  // namespace quiz
