#include "core/session.h"

#include <algorithm>

namespace quiz {

Session::Session(TimerSchedule::Parking parking)
    : schedule_(parking), hub_(std::make_unique<Form1>(ledger_, static_cast<HubHost&>(*this))) {
  hub_->AddObserver(this);
  schedule_.Add(*hub_, now_);
}

Session::~Session() = default;

void Session::AddObserver(Observer* observer) { observers_.push_back(observer); }

void Session::RemoveObserver(Observer* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

std::vector<WindowModel*> Session::Windows() {
  std::vector<WindowModel*> windows{hub_.get()};
  if (ticket_) windows.push_back(ticket_.get());
  if (question_) windows.push_back(question_.get());
  return windows;
}

// While the question is open it is the only window that takes input.
bool Session::Accepts(const WindowModel& window) const {
  if (state_ != State::kRunning) return false;
  if (question_) return &window == question_.get();
  return &window == hub_.get() || &window == ticket_.get();
}

void Session::Start() {
  if (!Accepts(*hub_)) return;
  hub_->Show(WindowModel::kWindow);
  AfterInput();
}

void Session::Click(WindowModel& window, ElementId id) {
  if (!Accepts(window)) return;
  window.Click(id);
  AfterInput();
}

void Session::RequestClose(WindowModel& window) {
  if (!Accepts(window)) return;
  window.RequestClose();
  AfterInput();
}

void Session::AdvanceTo(std::int64_t ms) {
  if (state_ != State::kRunning) return;
  now_ = std::max(now_, ms);
  while (state_ == State::kRunning) {
    const std::optional<TimerSchedule::Tick> tick = schedule_.Take(now_);
    if (!tick) break;
    changed_ = false;
    // A handler changes the ledger only by adding a point, which the total
    // always shows.
    const Tally total = ledger_.TotalScore();
    tick->window->Tick(tick->timer);
    schedule_.Ran(*tick, changed_ || !(ledger_.TotalScore() == total), now_);
    Release();
  }
  Settle();
}

std::optional<std::int64_t> Session::NextDue() const {
  if (state_ != State::kRunning) return std::nullopt;
  return schedule_.NextDue();
}

void Session::AfterInput() {
  schedule_.Unpark(now_);
  Release();
  Settle();
}

void Session::Release() {
  if (destroyed_) {
    for (Observer* observer : observers_) observer->Destroyed(*destroyed_);
    destroyed_.reset();
  }
  if (opened_ != nullptr) {
    for (Observer* observer : observers_) observer->Opened(*opened_);
  }
  opened_ = nullptr;
  if (state_ == State::kEnding) {
    state_ = State::kEnded;
    for (Observer* observer : observers_) observer->Ended();
  }
}

void Session::Settle() {
  for (Observer* observer : observers_) observer->Settled();
}

void Session::OpenTicket(int k) {
  ticket_ = std::make_unique<TicketForm>(k, ledger_, *hub_, static_cast<TicketHost&>(*this));
  ticket_->AddObserver(this);
  schedule_.Add(*ticket_, now_);
  opened_ = ticket_.get();
  ticket_->Show(WindowModel::kWindow);
}

void Session::EndRun() { state_ = State::kEnding; }

void Session::AskToEnd() {
  question_ = std::make_unique<EndQuestion>(static_cast<EndQuestionHost&>(*this));
  question_->AddObserver(this);
  opened_ = question_.get();
  question_->Show(WindowModel::kWindow);
}

void Session::CloseEndQuestion() { destroyed_ = std::move(question_); }

void Session::DestroyTicket(TicketForm& form) {
  if (ticket_.get() != &form) return;
  schedule_.Remove(form);
  destroyed_ = std::move(ticket_);
}

void Session::Changed(const WindowModel& model, ElementId id, Property property) {
  changed_ = true;
  if (property == Property::kEnabled && model.At(id).layout.kind == Kind::kTimer) {
    schedule_.SetEnabled(model, id, model.Enabled(id), now_);
  }
}

}  // namespace quiz
