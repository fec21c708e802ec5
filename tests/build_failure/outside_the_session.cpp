// Code outside the session, and what it must not be able to write: the
// session is the only way into a run's windows. Each QUIZ_DOOR_* case below
// is built on its own and must fail with the diagnostic its test names; with
// no case chosen the file builds (it is part of the normal build), so a case
// fails on its own line and nothing else.

#include "core/session.h"

namespace quiz::outside {

#if defined(QUIZ_DOOR_SUBCLASS_HUB)
// A hub of one's own, whose inputs its subclass could reach.
class Hub final : public Form1 {
  using Form1::Form1;
};
#elif defined(QUIZ_DOOR_SUBCLASS_TICKET)
class Ticket final : public TicketForm {
  using TicketForm::TicketForm;
};
#elif defined(QUIZ_DOOR_SUBCLASS_QUESTION)
class Question final : public EndQuestion {
  using EndQuestion::EndQuestion;
};
#elif defined(QUIZ_DOOR_REACH_FROM_A_WINDOW)
// A window model of one's own reaching the inputs of another window.
class Reacher : public WindowModel {
 public:
  static void Press(WindowModel& other, ElementId id) { other.Click(id); }
};
#endif

void Drive(Session& session);

void Drive(Session& session) {
  // The way in: the session's entrances, on windows read as const.
  const Form1& hub = session.Hub();
  session.Start();
  session.Click(hub, hub.TicketButton(1), 0);
#if defined(QUIZ_DOOR_CLICK_CONST_HUB)
  session.Hub().Click(hub.TicketButton(2));
#elif defined(QUIZ_DOOR_TICK_CAST_HUB)
  const_cast<Form1&>(hub).Tick(hub.Id("Timer2"));
#elif defined(QUIZ_DOOR_CLOSE_CAST_TICKET)
  const_cast<TicketForm&>(*session.Ticket()).RequestClose();
#elif defined(QUIZ_DOOR_WRITE_CAST_HUB)
  const_cast<Form1&>(hub).Show(WindowModel::kWindow);
#elif defined(QUIZ_DOOR_HUB_HOST)
  HubHost& host = session;
  host.OpenTicket(2);
#elif defined(QUIZ_DOOR_TICKET_HOST)
  static_cast<TicketHost&>(session).ShowHub();
#endif
}

}  // namespace quiz::outside
