#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/end_question.h"
#include "core/hub_host.h"
#include "core/hub_form.h"
#include "core/score_ledger.h"
#include "core/ticket_form.h"
#include "core/timer_schedule.h"

namespace quiz {

// One run of the quiz: the ledger, the hub and at most one ticket window,
// and the only entrance to them for input and time. Each entrance refuses
// everything once the run has ended; otherwise it runs the handler to its
// end, frees a ticket window that the handler destroyed, and then tells the
// observers what came of it. The models call back through the hosts'
// interfaces, which are private: they are no entrance.
class Session final : private HubHost,
                private TicketHost,
                private EndQuestionHost,
                private WindowObserver {
 public:
  // Told after the handler that caused it has returned.
  class Observer {
   public:
    virtual void Opened(WindowModel&) {}
    // The window is freed when this returns; no event reaches it any more.
    virtual void Destroyed(WindowModel&) {}
    virtual void Ended() {}
    // An entrance has returned: NextDue() may have moved.
    virtual void Settled() {}

   protected:
    ~Observer() = default;
  };

  // Creates the ledger with every tally unset, then the hub, hidden, at
  // time 0; the hub's enabled timers count from then.
  explicit Session(TimerSchedule::Parking parking = TimerSchedule::Parking::kOn);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void AddObserver(Observer* observer);
  void RemoveObserver(Observer* observer);

  // The entrances. An input happens at Now(): a front end first advances
  // the time to the moment of the input.

  // Shows the hub.
  void Start();
  // A click on a button or a menu item of a live window; the window decides
  // whether it reaches the handler.
  void Click(WindowModel& window, ElementId id);
  // The desktop asks a live window to close.
  void RequestClose(WindowModel& window);
  // Time has advanced to ms: every timer due by then ticks once, earliest
  // first.
  void AdvanceTo(std::int64_t ms);

  std::int64_t Now() const { return now_; }
  // When the next timer is due; nullopt when every timer is off or parked,
  // and once the run has ended.
  std::optional<std::int64_t> NextDue() const;

  const ScoreLedger& Ledger() const { return ledger_; }
  Form1& Hub() { return *hub_; }
  // The open ticket window, or nullptr.
  TicketForm* Ticket() { return ticket_.get(); }
  // The open question whether to end the run, or nullptr.
  EndQuestion* Question() { return question_.get(); }
  // The live windows: the hub, then the open ticket window and the open
  // question, if any.
  std::vector<WindowModel*> Windows();
  bool Ended() const { return state_ != State::kRunning; }

 private:
  enum class State { kRunning, kEnding, kEnded };

  bool Accepts(const WindowModel& window) const;
  // After an input: the parked timers are due again, and the observers hear
  // of it.
  void AfterInput();
  // Frees a destroyed window and tells the observers what the last handler
  // did.
  void Release();
  void Settle();

  void OpenTicket(int k) override;
  void EndRun() override;
  void AskToEnd() override;
  void CloseEndQuestion() override;
  void DestroyTicket(TicketForm& form) override;
  void Changed(const WindowModel& model, ElementId id, Property property) override;

  ScoreLedger ledger_;
  TimerSchedule schedule_;
  std::int64_t now_ = 0;
  State state_ = State::kRunning;
  bool changed_ = false;  // a notice arrived during the current tick
  std::unique_ptr<Form1> hub_;
  std::unique_ptr<TicketForm> ticket_;
  std::unique_ptr<EndQuestion> question_;
  // Opened by the current handler: the ticket window or the question.
  WindowModel* opened_ = nullptr;
  // Destroyed by the current handler, which may still be running in it.
  std::unique_ptr<WindowModel> destroyed_;
  std::vector<Observer*> observers_;
};

}  // namespace quiz
