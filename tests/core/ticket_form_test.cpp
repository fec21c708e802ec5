/*
 * Plays single tickets inside a real session and checks the window's stages, the points booked,
 * the order of notices and the way back to the hub. TicketFixture brings the session to the menu,
 * opens one ticket and hands out references to its form and the ledger. Clicks go through the
 * session by window and element name, so a click on a hidden or unknown target simply has no
 * effect on the form. Once the results button or a close request has destroyed the window, a test
 * may use the session but no longer the form.
 */
#include "core/ticket_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/hub_layout.h"
#include "core/session.h"
#include "test_support.h"
#include "tests/driver/script.h"

namespace quiz {
namespace {

using ::testing::ElementsAre;

// Elements() leaves out the window, so the set holds the names of its elements alone, and its
// sorted order makes layout order irrelevant.
std::set<std::string> VisibleElements(const WindowModel& model) {
  std::set<std::string> names;
  for (ElementId id : model.Elements()) {
    if (model.Visible(id)) names.emplace(model.At(id).layout.name);
  }
  return names;
}

// Ticket k, taken from the hub of a session as a player takes it. The form
// lives while the window is open.
struct TicketFixture {
  // Take runs in the initialiser of form and needs a constructed session, so session has to stay
  // declared before form.
  explicit TicketFixture(int k) : form(Take(session, k)) {}
  // Static because it runs while the fixture is still being built; it touches nothing but the
  // session passed in.
  static const TicketForm& Take(Session& session, int k) {
    session.Start();
    // The hub shows its ticket buttons at 4000 ms, so an earlier click on one would open no ticket
    // and leave Ticket() null for the dereference below.
    session.RunUntil(4000);
    testing::Click(session, kHubWindow.name, HubTicketButton(k));
    return *session.Ticket();
  }
  // Asks the form for its window name, so it must not be called after the window has been
  // destroyed.
  void Click(std::string_view name) { testing::Click(session, form.Name(), name); }
  const WindowModel& Hub() const { return session.Hub(); }

  Session session;
  const TicketForm& form;
  const ScoreLedger& ledger = session.Ledger();
};

class TicketStages : public ::testing::TestWithParam<int> {};

TEST_P(TicketStages, ShowsOneQuestionAtATimeThenTheResultsButton) {
  const int k = GetParam();
  TicketFixture t(k);
  const std::string results = k == 1 ? "Command1" : "Command14";
  // Window numbers run one ahead of ticket numbers: ticket 1 is Form2 and ticket 13 is Form14.
  EXPECT_EQ(t.form.Name(), "Form" + std::to_string(k + 1));
  EXPECT_EQ(t.form.Count(), 18);  // the window and its 17 elements
  EXPECT_EQ(t.form.Answered(), 0u);
  EXPECT_EQ(VisibleElements(t.form), (std::set<std::string>{"Label1", "Label2", "Command2",
                                                            "Command3", "Command4", "Command5"}));
  // The three answers clicked in this test all score nothing, which shows that a wrong answer
  // moves the ticket on just as a right one does.
  t.Click("Command3");
  EXPECT_EQ(t.form.Answered(), 1u);
  EXPECT_EQ(VisibleElements(t.form), (std::set<std::string>{"Label1", "Label3", "Command6",
                                                            "Command7", "Command8", "Command9"}));
  t.Click("Command9");
  EXPECT_EQ(t.form.Answered(), 2u);
  EXPECT_EQ(VisibleElements(t.form),
            (std::set<std::string>{"Label1", "Label4", "Command10", "Command11", "Command12",
                                   "Command13"}));
  t.Click("Command10");
  EXPECT_EQ(t.form.Answered(), 3u);
  EXPECT_EQ(VisibleElements(t.form), (std::set<std::string>{"Label1", results}));
}

INSTANTIATE_TEST_SUITE_P(Tickets, TicketStages, ::testing::Values(1, 2, 10, 13),
                         [](const ::testing::TestParamInfo<int>& instance) {
                           return "Ticket" + std::to_string(instance.param);
                         });

struct ScoringCase {
  const char* name;
  // One button per question in order: the first from Command2 to Command5, the second from
  // Command6 to Command9, the third from Command10 to Command13.
  std::array<const char*, 3> clicks;
  const char* ticket_text;
  // Empty when no point was booked, while the ticket's own text then reads "0".
  const char* total_text;
};

class TicketScoring : public ::testing::TestWithParam<ScoringCase> {};

TEST_P(TicketScoring, BooksEachRightAnswerOnce) {
  TicketFixture t(6);
  // In the Mixed case Command4 misses, then Command7 and Command12 score, so ticket and total both
  // read "2" with three questions answered.
  for (const char* button : GetParam().clicks) t.Click(button);
  EXPECT_EQ(t.ledger.TicketText(6), GetParam().ticket_text);
  EXPECT_EQ(t.ledger.TotalText(), GetParam().total_text);
  EXPECT_EQ(t.form.Answered(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TicketScoring,
    ::testing::Values(ScoringCase{"AllRight", {"Command5", "Command7", "Command12"}, "3", "3"},
                      ScoringCase{"AllWrong", {"Command2", "Command9", "Command13"}, "0", ""},
                      ScoringCase{"Mixed", {"Command4", "Command7", "Command12"}, "2", "2"},
                      ScoringCase{"FirstOnly", {"Command5", "Command6", "Command11"}, "1", "1"}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST(TicketForm, AQuestionTakesExactlyOneAnswer) {
  TicketFixture t(3);
  t.Click("Command5");
  // The first click hid the four answers of question 1, so neither this repeat nor Command2
  // reaches a handler, and the score stays at 1.
  t.Click("Command5");
  t.Click("Command2");
  EXPECT_EQ(t.ledger.TicketText(3), "1");
  EXPECT_EQ(t.form.Answered(), 1u);
}

TEST(TicketForm, OutOfOrderClicksDoNothing) {
  TicketFixture t(2);
  testing::Recorder recorder(t.form);
  // Command7 and Command12 would score and Command14 would close the window, but all three are
  // still hidden. The labels and the window itself take no clicks.
  for (const char* name : {"Command7", "Command12", "Command14", "Label1", "Label2", "Form3"}) {
    t.Click(name);
  }
  EXPECT_TRUE(recorder.notices.empty());
  EXPECT_EQ(t.ledger.TotalText(), "");
  // Comparing addresses proves that the same form is still open, not a new one for the same
  // ticket.
  EXPECT_EQ(t.session.Ticket(), &t.form);
}

TEST(TicketForm, AnAnswerHidesThenShowsInAscendingOrder) {
  TicketFixture t(4);
  testing::Recorder recorder(t.form);
  t.Click("Command5");
  // The old question goes completely before the new one appears. Within each half the four buttons
  // precede their label, although the layout lists labels ahead of buttons.
  EXPECT_THAT(recorder.notices, ElementsAre("Form5.Command2.Visible", "Form5.Command3.Visible",
                                            "Form5.Command4.Visible", "Form5.Command5.Visible",
                                            "Form5.Label2.Visible", "Form5.Command6.Visible",
                                            "Form5.Command7.Visible", "Form5.Command8.Visible",
                                            "Form5.Command9.Visible", "Form5.Label3.Visible"));
}

TEST(TicketForm, ResultsDestroyTheWindowThenShowTheHub) {
  TicketFixture t(1);
  for (std::size_t q = 0; q < kQuestionsPerTicket; ++q) t.Click(testing::AnswerButton(1, q, true));
  // Points are booked while the window is still open.
  EXPECT_EQ(t.ledger.TicketText(1), "3");
  EXPECT_FALSE(t.Hub().Visible(WindowModel::kWindow));
  // Created after the three answers, so the log holds just the events of leaving.
  testing::SessionLog log(t.session);
  // The button name is fetched before the click destroys the form; the checks below therefore go
  // through the session.
  t.Click(t.form.Row().results_button);
  // The window is gone before the hub comes back.
  EXPECT_THAT(log.events, ElementsAre("destroyed Form2, hub hidden", "settled"));
  EXPECT_EQ(t.session.Ticket(), nullptr);
  EXPECT_TRUE(t.Hub().Visible(WindowModel::kWindow));
}

TEST(TicketForm, ACloseRequestLeavesLikeTheResultsButton) {
  TicketFixture t(8);
  // One answer is given and two questions stay open, so the request leaves an unfinished ticket.
  t.Click("Command5");
  testing::SessionLog log(t.session);
  testing::RequestClose(t.session, "Form9");
  EXPECT_THAT(log.events, ElementsAre("destroyed Form9, hub hidden", "settled"));
  EXPECT_EQ(t.session.Ticket(), nullptr);
  EXPECT_TRUE(t.Hub().Visible(WindowModel::kWindow));
}

// The visible buttons of a ticket window in keyboard order, and the same
// buttons in the order a reader reads them on screen: row by row, left to
// right.
struct Orders {
  std::vector<std::string_view> keyboard;
  std::vector<std::string_view> reading;
};

// Collects the buttons visible at the time of the call, so the result describes the current
// question, or the results button after the last one.
Orders VisibleButtonOrders(const WindowModel& form) {
  std::vector<ElementId> buttons;
  for (ElementId id : form.Elements()) {
    if (form.At(id).layout.kind == Kind::kButton && form.Visible(id)) buttons.push_back(id);
  }
  // Sorts the shared vector in place and copies the names out, so the second call reorders the
  // same buttons under the other rule.
  auto names = [&](auto less) {
    std::ranges::sort(buttons, less);
    std::vector<std::string_view> out;
    for (ElementId id : buttons) out.push_back(form.At(id).layout.name);
    return out;
  };
  Orders orders;
  orders.keyboard = names([&](ElementId a, ElementId b) {
    return form.At(a).layout.tab_index < form.At(b).layout.tab_index;
  });
  orders.reading = names([&](ElementId a, ElementId b) {
    const Rect& ra = form.At(a).layout.rect;
    const Rect& rb = form.At(b).layout.rect;
    // Pairs compare the top first and the left second: the cell at top 7920, left 8400 comes
    // before the one at top 9960, left 3480.
    return std::pair(ra.top, ra.left) < std::pair(rb.top, rb.left);
  });
  return orders;
}

class TicketKeyboard : public ::testing::TestWithParam<int> {};

// The keyboard order never points at the scoring answer: in every question
// of every ticket it is the order of the answers on screen, and the first
// button of a question (where the focus lands) is the top-left one, a
// scoring answer exactly when that cell holds it.
TEST_P(TicketKeyboard, KeyboardOrderIsTheReadingOrderOfEveryQuestion) {
  const int k = GetParam();
  TicketFixture t(k);
  for (std::size_t q = 0; q < kQuestionsPerTicket; ++q) {
    const Orders orders = VisibleButtonOrders(t.form);
    // Has to be an ASSERT, because front() below needs a non-empty vector.
    ASSERT_EQ(orders.keyboard.size(), kAnswersPerQuestion) << "question " << q + 1;
    EXPECT_EQ(orders.keyboard, orders.reading) << "question " << q + 1;
    const std::string_view first = orders.keyboard.front();
    const bool scores = first == testing::AnswerButton(k, q, true);
    EXPECT_EQ(first, testing::TopLeftAnswer(k, q)) << "question " << q + 1;

    const std::string before = t.ledger.TicketText(k);
    // Answering is also what brings up the next question, so each pass of the loop sees a new set
    // of buttons.
    t.Click(first);
    // TicketText gives "0" before the first point, so both texts convert to numbers and their
    // difference is what this click earned.
    const int gained = std::stoi(t.ledger.TicketText(k)) - std::stoi(before);
    EXPECT_EQ(gained, scores ? 1 : 0) << "question " << q + 1;
  }
  // After the third answer a single button is left, the one named in the ticket's row.
  EXPECT_EQ(VisibleButtonOrders(t.form).keyboard,
            std::vector<std::string_view>{Ticket(k).results_button});
}

// Range leaves out its end, so this runs tickets 1 to 13.
INSTANTIATE_TEST_SUITE_P(Tickets, TicketKeyboard, ::testing::Range(1, 14));

}  // namespace
}  // namespace quiz
