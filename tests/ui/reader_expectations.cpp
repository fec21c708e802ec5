// Prints, as JSON, what a screen reader must hear in each ticket window: the
// window's name, each question as it is read with its answers, and the
// results button. The
// AT-SPI walk compares what the bridge delivers with these, so that the
// question texts are written nowhere but in the content table.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "core/ticket_bank.h"
#include "ui/accessibility.h"
#include "ui/units.h"

int main() {
  using quiz::ui::ToQString;
  QJsonArray tickets;
  for (int k = 1; k <= 13; ++k) {
    const quiz::TicketContent& ticket = quiz::Ticket(k);
    QJsonArray questions;
    for (const quiz::QuestionContent& question : ticket.questions) {
      QJsonArray answers;
      for (const quiz::AnswerContent& answer : question.answers) {
        answers.append(quiz::ui::DisplayText(answer.caption));
      }
      questions.append(
          QJsonObject{{"reads", quiz::ui::SpokenText(question.text)}, {"answers", answers}});
    }
    tickets.append(QJsonObject{{"window", ToQString(ticket.title)},
                               {"questions", questions},
                               {"results", ToQString(quiz::TicketLook::kResultsCaption)}});
  }
  const QByteArray json = QJsonDocument(QJsonObject{{"tickets", tickets}}).toJson();
  std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), stdout);
  return 0;
}
