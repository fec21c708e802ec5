#include "core/ticket_form.h"

namespace quiz {

namespace {

constexpr std::array<std::string_view, kTicketCount> kWindowNames = {
    "Form2", "Form3",  "Form4",  "Form5",  "Form6",  "Form7", "Form8",
    "Form9", "Form10", "Form11", "Form12", "Form13", "Form14"};

// Keyboard order: ticket 1 runs Command1, Command2 ... Command13; the others
// run Command13 down to Command2, then Command14.
int TabIndex(const TicketContent& ticket, int button_number) {
  if (ticket.number == 1) return button_number - 1;
  return button_number == 14 ? 12 : 13 - button_number;
}

int ButtonNumber(std::string_view name) {
  int number = 0;
  for (char c : name.substr(std::string_view("Command").size())) number = number * 10 + (c - '0');
  return number;
}

}  // namespace

WindowLayout TicketWindow(const TicketContent& ticket) {
  const std::string_view name = kWindowNames[static_cast<std::size_t>(ticket.number - 1)];
  return {.name = name,
          .title = ticket.number <= 3 ? std::string_view() : name,
          .accessible_name = ticket.title,
          .client_width = TicketLook::kClientWidth,
          .client_height = TicketLook::kClientHeight,
          .back_color = TicketLook::kBackColor};
}

std::vector<ElementLayout> TicketLayout(const TicketContent& ticket) {
  std::vector<ElementLayout> rows;
  rows.push_back({.name = "Label1",
                  .kind = Kind::kLabel,
                  .rect = {TicketLook::kTitleLeft, ticket.titleTop, TicketLook::kTitleWidth,
                           TicketLook::kTitleHeight},
                  .caption = ticket.title,
                  .fore_color = TicketLook::kTitleColor,
                  .font = TicketLook::kTitleFont,
                  .back_style = BackStyle::kTransparent});
  for (std::size_t q = 0; q < 3; ++q) {
    const QuestionContent& question = ticket.questions[q];
    rows.push_back({.name = question.label,
                    .kind = Kind::kLabel,
                    .rect = question.rect,
                    .caption = question.text,
                    .font = {TicketLook::kQuestionFace, question.fontSize, false, true},
                    .back_style = BackStyle::kTransparent,
                    .visible = q == 0});
  }
  for (std::size_t q = 0; q < 3; ++q) {
    for (const AnswerContent& answer : ticket.questions[q].answers) {
      rows.push_back({.name = answer.button,
                      .kind = Kind::kButton,
                      .rect = CellRect(answer.cell, ticket.answerShift),
                      .caption = answer.caption,
                      .back_color = TicketLook::kAnswerColor,
                      .tab_index = TabIndex(ticket, ButtonNumber(answer.button)),
                      .described_by = ticket.questions[q].label,
                      .visible = q == 0});
    }
  }
  Rect results = TicketLook::kResultsRect;
  results.left += ticket.answerShift;
  rows.push_back({.name = ticket.resultsButton,
                  .kind = Kind::kButton,
                  .rect = results,
                  .caption = TicketLook::kResultsCaption,
                  .back_color = TicketLook::kResultsColor,
                  .tab_index = TabIndex(ticket, ButtonNumber(ticket.resultsButton)),
                  .visible = false});
  return rows;
}

TicketForm::TicketForm(int k, ScoreLedger& ledger, Screen& hub, TicketHost& host)
    : Screen(TicketWindow(Ticket(k)), TicketLayout(Ticket(k))),
      content_(Ticket(k)),
      ledger_(ledger),
      hub_(hub),
      host_(host),
      results_(Id(content_.resultsButton)) {
  for (std::size_t q = 0; q < 3; ++q) {
    const QuestionContent& question = content_.questions[q];
    labels_[q] = Id(question.label);
    scoring_[q] = Id(question.correct);
    for (std::size_t a = 0; a < 4; ++a) answers_[q][a] = Id(question.answers[a].button);
  }
}

void TicketForm::OnClick(ElementId id) {
  if (id == results_) {
    ShowResults();
    return;
  }
  for (std::size_t q = 0; q < 3; ++q) {
    for (ElementId button : answers_[q]) {
      if (button == id) return Answer(q, id);
    }
  }
}

void TicketForm::Answer(std::size_t question, ElementId button) {
  if (button == scoring_[question]) ledger_.AddPoint(content_.number);
  // Buttons are laid out in ascending order of their numbers.
  for (ElementId b : answers_[question]) Hide(b);
  Hide(labels_[question]);
  if (question < 2) {
    for (ElementId b : answers_[question + 1]) Show(b);
    Show(labels_[question + 1]);
  } else {
    Show(results_);
  }
  stage_ = static_cast<TicketStage>(question + 1);
}

void TicketForm::ShowResults() {
  host_.DestroyTicket(*this);
  hub_.Show(kWindow);
}

}  // namespace quiz
