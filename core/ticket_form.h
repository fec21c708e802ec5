#pragma once

#include <array>

#include "core/quiz.h"
#include "core/score_ledger.h"
#include "core/ticket.h"
#include "core/window_model.h"

namespace quiz {

// What a ticket window needs from outside besides the ledger.
class TicketHost {
 public:
  // Destroys the ticket window: it disappears and no later event reaches
  // it. The caller's handler still runs to its end.
  virtual void DestroyTicket() = 0;
  // Shows the hub again.
  virtual void ShowHub() = 0;

 protected:
  ~TicketHost() = default;
};

// The window of one ticket: its questions in turn, then the results button.
class TicketForm final : public WindowModel {
 public:
  TicketForm(int k, ScoreLedger& ledger, TicketHost& host);

  int Number() const { return row_.number; }
  const TicketRow& Row() const { return row_; }
  // How many of its questions have been answered.
  std::size_t Answered() const { return answered_; }

 protected:
  void OnClick(ElementId id) override;
  void OnTick(ElementId) override {}
  // Closing a ticket window is the same as its results button, in any stage:
  // questions not yet answered score nothing, and the hub comes back.
  void OnCloseRequest() override { ShowResults(); }

 private:
  void Answer(std::size_t question, ElementId button);
  void ShowResults();

  const TicketRow& row_;
  ScoreLedger& ledger_;
  TicketHost& host_;
  std::size_t answered_ = 0;

  std::array<ElementId, kQuestionsPerTicket> labels_;
  std::array<std::array<ElementId, kAnswersPerQuestion>, kQuestionsPerTicket> answers_;
  std::array<ElementId, kQuestionsPerTicket> scoring_;
  ElementId results_;
};

}  // namespace quiz
