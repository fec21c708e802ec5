// What the hub tells a screen reader after a ticket, and when.

#include "core/progress_notice.h"

#include <gtest/gtest.h>

#include "core/hub_layout.h"
#include "core/session.h"
#include "tests/driver/script.h"

namespace quiz {
namespace {

// The inputs of one notice and the full text expected. The points come as text, yet the noun after
// them must still agree with the number.
struct NoticeCase {
  const char* name;
  int ticket;
  const char* points;
  int left;
  int unanswered;
  const char* text;
};

class NoticeTextTest : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(NoticeTextTest, SaysThePointsTheTicketsLeftAndWhatWentUnanswered) {
  const NoticeCase& c = GetParam();
  EXPECT_EQ(ProgressNotice::Text(c.ticket, c.points, c.left, c.unanswered), c.text);
}

// The cases cover the three noun forms (0 баллов, 1 балл, 2 балла) and both optional parts: the
// sentence on unanswered questions is left out at 0, and with no tickets left the count gives way
// to the closing sentence.
INSTANTIATE_TEST_SUITE_P(
    Texts, NoticeTextTest,
    ::testing::Values(
        NoticeCase{"NoPoints", 4, "0", 9, 0, "Билет 4: 0 баллов. Осталось билетов: 9."},
        NoticeCase{"OnePoint", 1, "1", 12, 0, "Билет 1: 1 балл. Осталось билетов: 12."},
        NoticeCase{"TwoPoints", 4, "2", 9, 0, "Билет 4: 2 балла. Осталось билетов: 9."},
        NoticeCase{"LeftEarly", 7, "1", 3, 2,
                   "Вопросов без ответа: 2. Билет 7: 1 балл. Осталось билетов: 3."},
        NoticeCase{"LeftAfterTwoAnswers", 5, "2", 8, 1,
                   "Вопросов без ответа: 1. Билет 5: 2 балла. Осталось билетов: 8."},
        NoticeCase{"LastTicket", 13, "3", 0, 0, "Билет 13: 3 балла. Все билеты пройдены."}),
    [](const ::testing::TestParamInfo<NoticeCase>& instance) { return instance.param.name; });

// A ticket left by a close request after one answer: the notice waits for
// the hub to come back and for the results box to show the ticket's points.
TEST(ProgressNoticeTest, ComesOnceTheResultsBoxShowsThePoints) {
  Session session;
  ProgressNotice notice;
  session.Start();
  session.AdvanceTo(4000);
  const Form1& hub = session.Hub();
  session.Click(hub, hub.TicketButton(2), 4000);
  const TicketForm& ticket = *session.Ticket();
  // One answer out of three, which earns the single point and leaves two questions unanswered.
  session.Click(ticket, ticket.Id(testing::AnswerButton(2, 0, true)), 4000);
  EXPECT_FALSE(notice.Due(hub, session.Ledger())) << "nothing left yet";
  // Comes before the close request, while the ticket window still exists to be read; the reference
  // must not be used after the close.
  notice.TicketLeft(ticket);
  EXPECT_FALSE(notice.Due(hub, session.Ledger())) << "the hub is still hidden";
  session.RequestClose(ticket, 4000);
  EXPECT_FALSE(notice.Due(hub, session.Ledger())) << "the box still shows 0";
  // The results box catches up on a timer tick, not at the close itself, so the clock has to move
  // on by a second.
  session.AdvanceTo(5000);
  // Two unanswered is 3 - 1, and twelve left is 13 - 1.
  EXPECT_EQ(notice.Due(hub, session.Ledger()),
            "Вопросов без ответа: 2. Билет 2: 1 балл. Осталось билетов: 12.");
  EXPECT_FALSE(notice.Due(hub, session.Ledger())) << "said once";
}

}  // namespace
}  // namespace quiz
