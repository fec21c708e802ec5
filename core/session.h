#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/end_question.h"
#include "core/hub_form.h"
#include "core/hub_host.h"
#include "core/score_ledger.h"
#include "core/ticket_form.h"
#include "core/timer_schedule.h"

namespace quiz {

// One run of the quiz: the ledger, the hub and at most one ticket window and
// one question, and the only entrance to them for input and time. Outside
// the session every window is const; the models call back through the
// hosts' interfaces, which are private: they are no entrance.
//
// An entrance first moves the time to the input's moment, running the
// ticks due by then, then hands the input to its window. The observers hear
// of every window that opens or is destroyed, and of the end of the run, at
// the moment the handler asks for it, in the order of the handler's writes;
// once the entrance has done, they hear that it has settled, once.
class Session final : private HubHost,
                      private TicketHost,
                      private EndQuestionHost,
                      private WindowObserver {
 public:
  class Observer {
   public:
    // A window has been created, hidden; showing it is a write of its own.
    virtual void Opened(const WindowModel&) {}
    // A window has been destroyed: no input reaches it any more. The handler
    // that destroyed it may still be running in it, so it is freed only when
    // the entrance has done.
    virtual void Destroyed(const WindowModel&) {}
    // The run has ended: no further handler runs.
    virtual void Ended() {}
    // An entrance has done: NextDue() may have moved.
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

  // The entrances. Once the run has ended each of them does nothing, and
  // the time stands still. A moment before Now() counts as Now().

  // Shows the hub, now.
  void Start();
  // A click at ms on a button or a menu item of a window of this session;
  // it reaches the window only while the window is live and takes input
  // (while the question is open, nothing else does), and the window decides
  // whether it reaches a handler.
  void Click(const WindowModel& window, ElementId id, std::int64_t ms);
  // The desktop asks a window to close, at ms; as for a click.
  void RequestClose(const WindowModel& window, std::int64_t ms);
  // A real clock has woken at ms: every timer due by then ticks once,
  // earliest first, all at ms.
  void AdvanceTo(std::int64_t ms);
  // A clock that is never late moves on to ms: every tick due by then runs
  // at the moment it falls due.
  void RunUntil(std::int64_t ms);

  std::int64_t Now() const { return schedule_.Now(); }
  // When the next timer is due; nullopt when every timer is off or parked,
  // and once the run has ended.
  std::optional<std::int64_t> NextDue() const;

  const ScoreLedger& Ledger() const { return ledger_; }
  const Form1& Hub() const { return *hub_; }
  // The open ticket window, or nullptr.
  const TicketForm* Ticket() const { return ticket_.get(); }
  // The open question whether to end the run, or nullptr.
  const EndQuestion* Question() const { return question_.get(); }
  // The live windows: the hub, then the open ticket window and the open
  // question, if any.
  std::vector<const WindowModel*> Windows() const;
  bool Ended() const { return ended_; }

 private:
  // The live window that takes input now, as the session's own, or nullptr.
  WindowModel* Accepting(const WindowModel& window);
  // Runs the ticks due by ms at the pace, then the input, frees a window
  // that was destroyed meanwhile and settles.
  template <typename Input>
  void Enter(std::int64_t ms, TimerSchedule::Pace pace, const Input& input);
  // Runs one tick; returns whether it changed anything.
  bool RunTick(const TimerSchedule::Tick& tick);

  void OpenTicket(int k) override;
  void EndRun() override;
  void AskToEnd() override;
  void CloseEndQuestion() override;
  void DestroyTicket() override;
  void ShowHub() override;
  void Changed(const WindowModel& model, ElementId id, Property property) override;

  ScoreLedger ledger_;
  TimerSchedule schedule_;
  bool ended_ = false;
  bool changed_ = false;  // a change notice arrived during the current tick
  std::unique_ptr<Form1> hub_;
  std::unique_ptr<TicketForm> ticket_;
  std::unique_ptr<EndQuestion> question_;
  // Destroyed by the current handler, which may still be running in it.
  std::unique_ptr<WindowModel> destroyed_;
  std::vector<Observer*> observers_;
};

}  // namespace quiz
