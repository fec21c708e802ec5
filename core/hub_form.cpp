#include "core/hub_form.h"

#include <string>

#include "core/hub_layout.h"
#include "core/palette.h"

namespace quiz {

Form1::Form1(const ScoreLedger& ledger, HubHost& host)
    : WindowModel(kHubWindow, HubLayout()),
      ledger_(ledger),
      host_(host),
      label1_(Id("Label1")),
      label2_(Id("Label2")),
      label3_(Id("Label3")),
      shape1_(Id("Shape1")),
      frame1_(Id("Frame1")),
      frame2_(Id("Frame2")),
      command1_(Id("Command1")),
      command99_(Id("Command99")),
      label23_(Id("Label23")),
      text19_(Id("Text19")),
      timer2_(Id("Timer2")),
      timer21_(Id("Timer21")),
      timer22_(Id("Timer22")),
      menu_end_(Id("end")),
      menu_about_(Id("About")) {
  for (std::size_t i = 0; i < kTicketCount; ++i) {
    ticket_buttons_[i] = Id(kHubTickets[i].button);
    results_boxes_[i] = Id(kHubResults[i].box);
    results_timers_[i] = Id(kHubResults[i].timer);
  }
}

// HubTicket returns a reference into kHubTickets, so its distance from the start is also the index
// into ticket_buttons_, which is filled in the same order. Ticket 2 sits in the ninth row: index
// 8, Command15.
ElementId Form1::TicketButton(int k) const {
  return ticket_buttons_[static_cast<std::size_t>(&HubTicket(k) - kHubTickets.data())];
}

int Form1::TicketOf(ElementId id) const {
  for (std::size_t i = 0; i < kTicketCount; ++i) {
    if (ticket_buttons_[i] == id) return kHubTickets[i].ticket;
  }
  return 0;
}

void Form1::OnClick(ElementId id) {
  if (id == command1_) {
    ShowMenu();
    Hide(command1_);
  } else if (id == menu_about_) {
    ShowAbout();
  } else if (id == menu_end_ && RunInProgress()) {
    // This case has to come before the next one, which takes the same menu item when no ticket or
    // every ticket is taken.
    host_.AskToEnd();
  } else if (id == command99_ || id == menu_end_) {
    host_.EndRun();
  } else if (const int k = TicketOf(id); k != 0) {
    ChooseTicket(k, id);
  }
}

void Form1::OnTick(ElementId id) {
  if (id == timer22_) {
    WatchCompletion();
  } else if (id == timer2_) {
    ShowMenu();
  } else if (id == timer21_) {
    const std::string total = ledger_.TotalText();
    SetText(text19_, total);
    SetCaption(label23_, total);
  } else {
    for (std::size_t i = 0; i < kTicketCount; ++i) {
      if (results_timers_[i] == id)
        SetText(results_boxes_[i], ledger_.TicketText(kHubResults[i].ticket));
    }
  }
}

// Some tickets taken and some not: ending now would lose points already
// earned and tickets still to take.
bool Form1::RunInProgress() const {
  bool taken = false;
  bool left = false;
  for (ElementId button : ticket_buttons_) (Enabled(button) ? left : taken) = true;
  return taken && left;
}

void Form1::ChooseTicket(int k, ElementId button) {
  SetBackColor(button, palette::kRed);
  // From here on the ticket counts as taken for RunInProgress and WatchCompletion, whatever is
  // answered afterwards.
  Disable(button);
  Hide(kWindow);
  host_.OpenTicket(k);
}

// The Timer2 tick; "Скрыть" runs it too.
void Form1::ShowMenu() {
  Show(label2_);
  ShowTicketButtons();
  Hide(label1_);
  Show(shape1_);
  Show(label3_);
  Show(frame1_);
  Enable(timer22_);
}

// What "О программе" and the completion watcher both take away first.
void Form1::HideMenuElements() {
  Hide(shape1_);
  Hide(label2_);
  Hide(label3_);
  HideTicketButtons();
  Hide(frame1_);
}

void Form1::ShowAbout() {
  HideMenuElements();
  // Otherwise the next Timer2 tick would run ShowMenu and hide the credits again. "Скрыть" brings
  // the menu back without restarting this timer.
  Disable(timer2_);
  Show(command1_);
  Show(label1_);
}

// Back from a ticket the watcher looks once more before the hub shows, so
// that after the last ticket the hub comes straight into the final view,
// its total already the ledger's: the final view is never seen with a
// total that Timer21 has not caught up with yet.
void Form1::ComeBack() {
  WatchCompletion();
  Show(kWindow);
}

// The final result shows the ledger's total from the moment it appears and
// at every look after, while the 13th ticket is still being answered too;
// Timer21 writes the same value once a second, as it does for Text19.
void Form1::WatchCompletion() {
  for (ElementId button : ticket_buttons_) {
    if (Enabled(button)) return;
  }
  HideMenuElements();
  SetCaption(label23_, ledger_.TotalText());
  Show(frame2_);
  Disable(timer2_);
  Show(command99_);
}

void Form1::ShowTicketButtons() {
  for (ElementId button : ticket_buttons_) Show(button);
}

void Form1::HideTicketButtons() {
  for (ElementId button : ticket_buttons_) Hide(button);
}

}  // namespace quiz
