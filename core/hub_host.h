#pragma once

namespace quiz {

// What the hub needs from outside.
class HubHost {
 public:
  // Creates the ticket window of ticket k (1..13) and shows it modeless;
  // returns at once.
  virtual void OpenTicket(int k) = 0;
  // Ends the run at once: no further handler runs.
  virtual void EndRun() = 0;
  // Asks whether to end the run, in a window of its own that takes all
  // input until it is answered; returns at once.
  virtual void AskToEnd() = 0;

 protected:
  ~HubHost() = default;
};

}  // namespace quiz
