#pragma once

#include <array>

#include "core/score_ledger.h"
#include "core/window_model.h"
#include "core/ticket_bank.h"
#include "core/ticket_layout.h"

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

enum class TicketStage { kQuestion1, kQuestion2, kQuestion3, kFinished };

// The window of one ticket: three questions in turn, then the results button.
class TicketForm : public WindowModel {
 public:
  TicketForm(int k, ScoreLedger& ledger, TicketHost& host);

  int Number() const { return content_.number; }
  const TicketContent& Content() const { return content_; }
  TicketStage Stage() const { return stage_; }

 protected:
  void OnClick(ElementId id) override;
  void OnTick(ElementId) override {}
  // Closing a ticket window is the same as its results button, in any stage:
  // questions not yet answered score nothing, and the hub comes back.
  void OnCloseRequest() override { ShowResults(); }

 private:
  void Answer(std::size_t question, ElementId button);
  void ShowResults();

  const TicketContent& content_;
  ScoreLedger& ledger_;
  TicketHost& host_;
  TicketStage stage_ = TicketStage::kQuestion1;

  std::array<ElementId, 3> labels_;
  std::array<std::array<ElementId, 4>, 3> answers_;
  std::array<ElementId, 3> scoring_;
  ElementId results_;
};

}  // namespace quiz
