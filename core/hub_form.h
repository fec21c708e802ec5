#pragma once

#include <array>

#include "core/hub_host.h"
#include "core/quiz.h"
#include "core/score_ledger.h"
#include "core/window_model.h"

namespace quiz {

// The hub window: credits, the ticket grid, the results panel and the final
// result. Its state is nothing but its elements' properties.
class Form1 final : public WindowModel {
 public:
  Form1(const ScoreLedger& ledger, HubHost& host);

  // The hub button of ticket k (1..kTicketCount).
  ElementId TicketButton(int k) const;

 protected:
  void OnClick(ElementId id) override;
  void OnTick(ElementId id) override;
  // The run ends only through "Выход" and "ВЫХОД": a close request from the
  // desktop (Alt+F4 pressed once too often) is refused.
  void OnCloseRequest() override {}

 private:
  friend class Session;

  // Input: the hub comes back from a ticket window that has gone.
  void ComeBack();

  void ChooseTicket(int k, ElementId button);
  bool RunInProgress() const;
  void ShowMenu();
  void ShowAbout();
  void WatchCompletion();
  void HideMenuElements();
  void ShowTicketButtons();
  void HideTicketButtons();
  // The ticket number of a hub ticket button, or 0.
  int TicketOf(ElementId id) const;

  const ScoreLedger& ledger_;
  HubHost& host_;

  ElementId label1_, label2_, label3_, shape1_, frame1_, frame2_, command1_, command99_;
  ElementId label23_, text19_;
  ElementId timer2_, timer21_, timer22_;
  ElementId menu_end_, menu_about_;
  std::array<ElementId, kTicketCount> ticket_buttons_;  // as kHubTickets
  std::array<ElementId, kTicketCount> results_boxes_;   // as kHubResults
  std::array<ElementId, kTicketCount> results_timers_;  // as kHubResults
};

}  // namespace quiz
