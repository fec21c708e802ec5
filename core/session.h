#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/hub_host.h"
#include "core/hub_screen.h"
#include "core/score_ledger.h"
#include "core/ticket_form.h"

namespace quiz {

// One run of the quiz: the ledger, the hub and at most one ticket window.
// It creates and destroys the ticket windows and tells its observers, so
// that a front end or a clock can follow the windows that exist.
class Session : public HubHost, public TicketHost {
 public:
  class Observer {
   public:
    virtual void Opened(Screen& window) = 0;
    // The window is gone: no event may reach it any more.
    virtual void Destroyed(Screen& window) = 0;
    virtual void Ended() = 0;

   protected:
    ~Observer() = default;
  };

  // Creates the ledger with every tally unset, then the hub, hidden.
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void AddObserver(Observer* observer);
  void RemoveObserver(Observer* observer);

  // Shows the hub.
  void Start();

  ScoreLedger& Ledger() { return ledger_; }
  Form1& Hub() { return *hub_; }
  // The open ticket window, or nullptr.
  TicketForm* Ticket() { return ticket_.get(); }
  // The live windows: the hub, then the open ticket window if any.
  std::vector<Screen*> Windows();
  // The live window of that name, or nullptr.
  Screen* Window(std::string_view name);
  bool Ended() const { return ended_; }

  // A scripted click by names; ignored once the run has ended or when the
  // window does not exist.
  void Click(std::string_view window, std::string_view element);

  void OpenTicket(int k) override;
  void EndRun() override;
  void DestroyTicket(TicketForm& form) override;

 private:
  ScoreLedger ledger_;
  std::unique_ptr<Form1> hub_;
  std::unique_ptr<TicketForm> ticket_;
  // A destroyed window whose own handler may still be running; freed at the
  // next opening or with the session.
  std::unique_ptr<TicketForm> dying_;
  std::vector<Observer*> observers_;
  bool ended_ = false;
};

}  // namespace quiz
