/*
 * Funnels every input and every move of the clock through one path, Enter, and answers the
 * windows' requests made along the way. The ticks due come first, then the input goes to the
 * window allowed to take it; its handler may call back here to open or destroy a window or end the
 * run. Change notices from the windows keep the timer schedule in step with their timers.
 */
#include "core/session.h"

#include <algorithm>

namespace quiz {

using Pace = TimerSchedule::Pace;

Session::Session(TimerSchedule::Parking parking)
    : schedule_(parking), hub_(std::make_unique<Form1>(ledger_, static_cast<HubHost&>(*this))) {
  hub_->AddObserver(this);
  schedule_.Add(*hub_);
}

Session::~Session() = default;

void Session::AddObserver(Observer* observer) { observers_.push_back(observer); }

void Session::RemoveObserver(Observer* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

std::vector<const WindowModel*> Session::Windows() const {
  std::vector<const WindowModel*> windows{hub_.get()};
  if (ticket_) windows.push_back(ticket_.get());
  if (question_) windows.push_back(question_.get());
  return windows;
}

// While the question is open it is the only window that takes input.
WindowModel* Session::Accepting(const WindowModel& window) {
  // Only addresses are compared, so a caller's const reference yields the session's own mutable
  // window, and one that is no longer live matches nothing.
  if (question_) return &window == question_.get() ? question_.get() : nullptr;
  if (&window == hub_.get()) return hub_.get();
  if (&window == ticket_.get()) return ticket_.get();
  return nullptr;
}

template <typename Input>
void Session::Enter(std::int64_t ms, Pace pace, const Input& input) {
  if (ended_) return;
  schedule_.RunUntil(ms, pace, [this](const TimerSchedule::Tick& tick) { return RunTick(tick); });
  input();
  // Freed only here, once the input's handler has returned, and before the observers hear that
  // things have settled.
  destroyed_.reset();
  for (Observer* observer : observers_) observer->Settled();
}

void Session::Start() {
  Enter(Now(), Pace::kLate, [this] {
    if (Accepting(*hub_) == nullptr) return;
    hub_->Show(WindowModel::kWindow);
    // Inside the guard: with the question open, nothing is shown and parked timers stay parked.
    schedule_.Unpark();
  });
}

void Session::Click(const WindowModel& window, ElementId id, std::int64_t ms) {
  Enter(ms, Pace::kLate, [&] {
    if (WindowModel* target = Accepting(window)) {
      target->Click(id);
      schedule_.Unpark();
    }
  });
}

void Session::RequestClose(const WindowModel& window, std::int64_t ms) {
  Enter(ms, Pace::kLate, [&] {
    if (WindowModel* target = Accepting(window)) {
      target->RequestClose();
      schedule_.Unpark();
    }
  });
}

void Session::AdvanceTo(std::int64_t ms) {
  Enter(ms, Pace::kLate, [] {});
}

void Session::RunUntil(std::int64_t ms) {
  Enter(ms, Pace::kOnTime, [] {});
}

// A tick can change nothing but the windows' values: only a ticket window
// writes to the ledger, and only when clicked.
bool Session::RunTick(const TimerSchedule::Tick& tick) {
  changed_ = false;
  tick.window->Tick(tick.timer);
  // The handler's writes have set it, through Changed.
  // cppcheck-suppress knownConditionTrueFalse
  return changed_;
}

std::optional<std::int64_t> Session::NextDue() const {
  if (ended_) return std::nullopt;
  return schedule_.NextDue();
}

void Session::OpenTicket(int k) {
  ticket_ = std::make_unique<TicketForm>(k, ledger_, static_cast<TicketHost&>(*this));
  ticket_->AddObserver(this);
  schedule_.Add(*ticket_);
  // Announced before it is shown, so observers know the window by the time its first visible
  // change arrives.
  for (Observer* observer : observers_) observer->Opened(*ticket_);
  ticket_->Show(WindowModel::kWindow);
}

void Session::EndRun() {
  // Set before the notice, so an observer that asks for NextDue() already gets nullopt.
  ended_ = true;
  for (Observer* observer : observers_) observer->Ended();
}

void Session::AskToEnd() {
  question_ = std::make_unique<EndQuestion>(static_cast<EndQuestionHost&>(*this));
  question_->AddObserver(this);
  for (Observer* observer : observers_) observer->Opened(*question_);
  question_->Show(WindowModel::kWindow);
}

void Session::CloseEndQuestion() {
  // The move empties question_ at once, which lets the other windows take input again while the
  // object itself lives on.
  destroyed_ = std::move(question_);
  for (Observer* observer : observers_) observer->Destroyed(*destroyed_);
}

void Session::DestroyTicket() {
  // Must come before the move, which leaves ticket_ null.
  schedule_.Remove(*ticket_);
  destroyed_ = std::move(ticket_);
  for (Observer* observer : observers_) observer->Destroyed(*destroyed_);
}

void Session::ShowHub() { hub_->ComeBack(); }

void Session::Changed(const WindowModel& model, ElementId id, Property property) {
  changed_ = true;
  // Any change marks the tick as effective, but only a timer's enabled flag reaches the schedule.
  if (property == Property::kEnabled && model.At(id).layout.kind == Kind::kTimer) {
    schedule_.SetEnabled(model, id, model.Enabled(id));
  }
}

}  // namespace quiz
