#include "core/session.h"

#include <algorithm>

namespace quiz {

Session::Session() : hub_(std::make_unique<Form1>(ledger_, *this)) {}

Session::~Session() = default;

void Session::AddObserver(Observer* observer) { observers_.push_back(observer); }

void Session::RemoveObserver(Observer* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void Session::Start() { hub_->Show(Screen::kWindow); }

std::vector<Screen*> Session::Windows() {
  std::vector<Screen*> windows{hub_.get()};
  if (ticket_) windows.push_back(ticket_.get());
  return windows;
}

Screen* Session::Window(std::string_view name) {
  for (Screen* window : Windows()) {
    if (window->Name() == name) return window;
  }
  return nullptr;
}

void Session::Click(std::string_view window, std::string_view element) {
  if (ended_) return;
  Screen* screen = Window(window);
  if (screen == nullptr) return;
  const ElementId id = screen->Find(element);
  if (id >= 0) screen->Click(id);
}

void Session::OpenTicket(int k) {
  dying_.reset();
  ticket_ = std::make_unique<TicketForm>(k, ledger_, *hub_, *this);
  for (Observer* observer : observers_) observer->Opened(*ticket_);
  ticket_->Show(Screen::kWindow);
}

void Session::EndRun() {
  ended_ = true;
  for (Observer* observer : observers_) observer->Ended();
}

void Session::DestroyTicket(TicketForm& form) {
  if (ticket_.get() != &form) return;
  dying_ = std::move(ticket_);
  for (Observer* observer : observers_) observer->Destroyed(form);
}

}  // namespace quiz
