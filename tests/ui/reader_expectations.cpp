// Prints, as JSON, what a screen reader must hear in each ticket window: the
// window's name, each question's text and how its group of answers reads,
// its answers, and the results button; the final total's sentence; and the
// hub's labels that a reader hears as they show (the credits, the rules). The
// screen reader walks compare what they hear with these, so that the
// question texts are written nowhere but in the content table.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "core/hub_layout.h"
#include "core/ticket.h"
#include "core/ticket_layout.h"
#include "tests/driver/rows_window.h"
#include "ui/accessibility.h"
#include "ui/units.h"

int main() {
  using quiz::ui::ToQString;
  QJsonArray tickets;
  for (int k = 1; k <= quiz::kTicketCount; ++k) {
    const quiz::TicketRow& ticket = quiz::Ticket(k);
    const quiz::testing::RowsWindow form(quiz::TicketWindow(ticket), quiz::TicketLayout(ticket));
    QJsonArray questions;
    for (std::size_t q = 0; q < quiz::kQuestionsPerTicket; ++q) {
      const quiz::QuestionTexts& words = ticket.questions[q].words;
      QJsonArray answers;
      for (std::string_view caption : words.answers) answers.append(quiz::ui::DisplayText(caption));
      questions.append(
          QJsonObject{{"text", quiz::ui::SpokenText(words.text)},
                      {"reads", quiz::ui::Reading(form, form.Id(quiz::kQuestionLabels[q]))},
                      {"answers", answers}});
    }
    tickets.append(QJsonObject{{"window", ToQString(ticket.title)},
                               {"questions", questions},
                               {"results", ToQString(quiz::kResultsCaption)}});
  }
  // The final total as the exit button's description reads it, "{}" for the
  // number.
  const quiz::ElementLayout* total = nullptr;
  for (const quiz::ElementLayout& row : quiz::HubLayout()) {
    if (row.name == "Label23") total = &row;
  }
  const quiz::testing::RowsWindow hub(quiz::kHubWindow, quiz::HubLayout());
  const QByteArray json =
      QJsonDocument(QJsonObject{{"tickets", tickets},
                                {"total", ToQString(total != nullptr ? total->spoken : "")},
                                {"credits", quiz::ui::Reading(hub, hub.Id("Label1"))},
                                {"rules", quiz::ui::Reading(hub, hub.Id("Label3"))}})
          .toJson();
  std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), stdout);
  return 0;
}
