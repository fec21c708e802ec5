#include "core/ticket_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "test_support.h"

namespace quiz {
namespace {

using ::testing::ElementsAre;

// A window that only records whether it was shown again.
class StandInHub : public Screen {
 public:
  StandInHub() : Screen({.name = "Form1"}, {}) {}

 protected:
  void OnClick(ElementId) override {}
  void OnTick(ElementId) override {}
  void OnCloseRequest() override {}
};

class Host : public TicketHost {
 public:
  void DestroyTicket(TicketForm& form) override {
    destroyed = true;
    ticket_text_at_destroy = ledger->TicketText(form.Number());
    hub_visible_at_destroy = hub->Visible(Screen::kWindow);
  }
  const ScoreLedger* ledger = nullptr;
  const Screen* hub = nullptr;
  bool destroyed = false;
  bool hub_visible_at_destroy = false;
  std::string ticket_text_at_destroy;
};

std::set<std::string> VisibleElements(const Screen& screen) {
  std::set<std::string> names;
  for (ElementId id : screen.Elements()) {
    if (screen.Visible(id)) names.emplace(screen.At(id).layout.name);
  }
  return names;
}

struct TicketFixture {
  explicit TicketFixture(int k) : form(k, ledger, hub, host) {
    host.ledger = &ledger;
    host.hub = &hub;
    form.Show(Screen::kWindow);
  }
  void Click(std::string_view name) { form.Click(form.Id(name)); }
  ScoreLedger ledger;
  StandInHub hub;
  Host host;
  TicketForm form;
};

class TicketStages : public ::testing::TestWithParam<int> {};

TEST_P(TicketStages, WalksThroughTheFourStages) {
  const int k = GetParam();
  TicketFixture t(k);
  const std::string results = k == 1 ? "Command1" : "Command14";
  EXPECT_EQ(t.form.Name(), "Form" + std::to_string(k + 1));
  EXPECT_EQ(t.form.Count(), 18);  // the window and its 17 elements
  EXPECT_EQ(t.form.Stage(), TicketStage::Question1);
  EXPECT_EQ(VisibleElements(t.form), (std::set<std::string>{"Label1", "Label2", "Command2",
                                                            "Command3", "Command4", "Command5"}));
  t.Click("Command3");
  EXPECT_EQ(t.form.Stage(), TicketStage::Question2);
  EXPECT_EQ(VisibleElements(t.form), (std::set<std::string>{"Label1", "Label3", "Command6",
                                                            "Command7", "Command8", "Command9"}));
  t.Click("Command9");
  EXPECT_EQ(t.form.Stage(), TicketStage::Question3);
  EXPECT_EQ(VisibleElements(t.form),
            (std::set<std::string>{"Label1", "Label4", "Command10", "Command11", "Command12",
                                   "Command13"}));
  t.Click("Command10");
  EXPECT_EQ(t.form.Stage(), TicketStage::Finished);
  EXPECT_EQ(VisibleElements(t.form), (std::set<std::string>{"Label1", results}));
}

INSTANTIATE_TEST_SUITE_P(Tickets, TicketStages, ::testing::Values(1, 2, 10, 13),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Ticket" + std::to_string(info.param);
                         });

struct ScoringCase {
  const char* name;
  std::array<const char*, 3> clicks;
  const char* ticket_text;
  const char* total_text;
};

class TicketScoring : public ::testing::TestWithParam<ScoringCase> {};

TEST_P(TicketScoring, BooksEachRightAnswerOnce) {
  TicketFixture t(6);
  for (const char* button : GetParam().clicks) t.Click(button);
  EXPECT_EQ(t.ledger.TicketText(6), GetParam().ticket_text);
  EXPECT_EQ(t.ledger.TotalText(), GetParam().total_text);
  EXPECT_EQ(t.form.Stage(), TicketStage::Finished);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TicketScoring,
    ::testing::Values(ScoringCase{"AllRight", {"Command5", "Command7", "Command12"}, "3", "3"},
                      ScoringCase{"AllWrong", {"Command2", "Command9", "Command13"}, "0", ""},
                      ScoringCase{"Mixed", {"Command4", "Command7", "Command12"}, "2", "2"},
                      ScoringCase{"FirstOnly", {"Command5", "Command6", "Command11"}, "1", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TicketForm, AQuestionTakesExactlyOneAnswer) {
  TicketFixture t(3);
  t.Click("Command5");
  t.Click("Command5");
  t.Click("Command2");
  EXPECT_EQ(t.ledger.TicketText(3), "1");
  EXPECT_EQ(t.form.Stage(), TicketStage::Question2);
}

TEST(TicketForm, OutOfOrderClicksDoNothing) {
  TicketFixture t(2);
  testing::Recorder recorder(t.form);
  for (const char* name : {"Command7", "Command12", "Command14", "Label1", "Label2", "Form3"}) {
    t.Click(name);
  }
  EXPECT_TRUE(recorder.notices.empty());
  EXPECT_EQ(t.ledger.TotalText(), "");
  EXPECT_FALSE(t.host.destroyed);
}

TEST(TicketForm, AnAnswerHidesThenShowsInAscendingOrder) {
  TicketFixture t(4);
  testing::Recorder recorder(t.form);
  t.Click("Command5");
  EXPECT_THAT(recorder.notices, ElementsAre("Form5.Command2.Visible", "Form5.Command3.Visible",
                                            "Form5.Command4.Visible", "Form5.Command5.Visible",
                                            "Form5.Label2.Visible", "Form5.Command6.Visible",
                                            "Form5.Command7.Visible", "Form5.Command8.Visible",
                                            "Form5.Command9.Visible", "Form5.Label3.Visible"));
}

TEST(TicketForm, ResultsDestroyTheWindowThenShowTheHub) {
  TicketFixture t(1);
  for (const QuestionContent& question : t.form.Content().questions) t.Click(question.correct);
  // Points are booked while the window is still open.
  EXPECT_EQ(t.ledger.TicketText(1), "3");
  EXPECT_FALSE(t.hub.Visible(Screen::kWindow));
  t.Click(t.form.Content().resultsButton);
  EXPECT_TRUE(t.host.destroyed);
  EXPECT_EQ(t.host.ticket_text_at_destroy, "3");
  // The window is gone before the hub comes back.
  EXPECT_FALSE(t.host.hub_visible_at_destroy);
  EXPECT_TRUE(t.hub.Visible(Screen::kWindow));
}

TEST(TicketForm, ACloseRequestLeavesLikeTheResultsButton) {
  TicketFixture t(8);
  t.Click("Command5");
  t.form.RequestClose();
  EXPECT_TRUE(t.host.destroyed);
  EXPECT_TRUE(t.hub.Visible(Screen::kWindow));
  EXPECT_EQ(t.ledger.TicketText(8), "1");
}

struct FirstFocusCase {
  int k;
  const char* first_visible;
};

class TicketKeyboard : public ::testing::TestWithParam<FirstFocusCase> {};

TEST_P(TicketKeyboard, KeyboardOrderStartsOnTheFirstVisibleButton) {
  TicketFixture t(GetParam().k);
  std::optional<ElementId> best;
  for (ElementId id : t.form.Elements()) {
    const Element& e = t.form.At(id);
    if (e.layout.kind != Kind::kButton || !e.visible) continue;
    if (!best || e.layout.tab_index < t.form.At(*best).layout.tab_index) best = id;
  }
  ASSERT_TRUE(best.has_value());
  EXPECT_EQ(t.form.At(*best).layout.name, GetParam().first_visible);
}

INSTANTIATE_TEST_SUITE_P(Tickets, TicketKeyboard,
                         ::testing::Values(FirstFocusCase{1, "Command2"},
                                           FirstFocusCase{2, "Command5"},
                                           FirstFocusCase{13, "Command5"}),
                         [](const ::testing::TestParamInfo<FirstFocusCase>& info) {
                           return "Ticket" + std::to_string(info.param.k);
                         });

}  // namespace
}  // namespace quiz
