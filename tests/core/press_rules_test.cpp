// When a real press counts, on a clock of the test's own: the double-click
// interval after a button appears and after a question closes, and the
// focus's stay on a deliberate button before a key may press it.

#include "core/press_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/end_question.h"
#include "core/hub_layout.h"
#include "core/ticket.h"
#include "core/ticket_layout.h"

namespace quiz {
namespace {

// Passed to PressCounts as an argument, so the cases can sit exactly on its edges: with a moment
// at 1000, a press at 1399 is still inside and one at 1400 is outside.
constexpr std::int64_t kInterval = 400;

// One press: what made it, whether its button is deliberate, when the relevant moments happened,
// and the time of the press on the same clock. The name becomes part of the test's name, so it
// must be unique and made of letters and digits.
struct PressCase {
  const char* name;
  PressBy by;
  bool deliberate;
  PressMoments moments;
  std::int64_t now;
  bool counts;
};

// GoogleTest finds this by its name and argument type, and prints the case's name in place of a
// dump of the struct's bytes.
void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

class PressRules : public ::testing::TestWithParam<PressCase> {};

TEST_P(PressRules, APressCountsOnlyOutsideItsIntervals) {
  const PressCase& c = GetParam();
  EXPECT_EQ(PressCounts(c.by, c.deliberate, c.moments, c.now, kInterval), c.counts);
}

// Showing and focus lie at 0 and no question has closed lately, so a press at 5000 is clear of
// every interval.
constexpr PressMoments kSettled{.shown = 0, .focused = 0, .question_closed = kLongAgo};

// The cases move one moment at a time and leave the others long past, so a failure points at a
// single rule. Showing and a closed question hold back both keys and mouse. A recent focus holds
// back only a key on a deliberate button: at 50 ms after the focus came, a key on an ordinary
// button counts, and so does a mouse press on a deliberate one. The last case presses at time 0
// with everything at kLongAgo, which must already count as past the interval.
INSTANTIATE_TEST_SUITE_P(
    Moments, PressRules,
    ::testing::Values(
        PressCase{"KeyLongAfterEverything", PressBy::kKey, false, kSettled, 5000, true},
        PressCase{"KeyJustBeforeTheIntervalAfterShowing",
                  PressBy::kKey,
                  false,
                  {.shown = 1000, .focused = 0, .question_closed = kLongAgo},
                  1399,
                  false},
        PressCase{"KeyAtTheEndOfTheIntervalAfterShowing",
                  PressBy::kKey,
                  false,
                  {.shown = 1000, .focused = 0, .question_closed = kLongAgo},
                  1400,
                  true},
        PressCase{"MouseJustAfterShowing",
                  PressBy::kMouse,
                  false,
                  {.shown = 1000, .focused = 0, .question_closed = kLongAgo},
                  1100,
                  false},
        // The focus that just came to an ordinary button: a quick Tab, Return.
        PressCase{"KeyJustAfterTheFocusCame",
                  PressBy::kKey,
                  false,
                  {.shown = 0, .focused = 1000, .question_closed = kLongAgo},
                  1050,
                  true},
        PressCase{"KeyOnADeliberateButtonJustAfterTheFocusCame",
                  PressBy::kKey,
                  true,
                  {.shown = 0, .focused = 1000, .question_closed = kLongAgo},
                  1399,
                  false},
        PressCase{"KeyOnADeliberateButtonOnceTheFocusHasStood",
                  PressBy::kKey,
                  true,
                  {.shown = 0, .focused = 1000, .question_closed = kLongAgo},
                  1400,
                  true},
        PressCase{"MouseOnADeliberateButtonJustAfterTheFocusCame",
                  PressBy::kMouse,
                  true,
                  {.shown = 0, .focused = 1000, .question_closed = kLongAgo},
                  1050,
                  true},
        PressCase{"KeyJustAfterAQuestionClosed",
                  PressBy::kKey,
                  false,
                  {.shown = 0, .focused = 0, .question_closed = 3000},
                  3150,
                  false},
        PressCase{"MouseJustAfterAQuestionClosed",
                  PressBy::kMouse,
                  false,
                  {.shown = 0, .focused = 0, .question_closed = 3000},
                  3399,
                  false},
        PressCase{"KeyOnceTheClosingIsAnIntervalAgo",
                  PressBy::kKey,
                  false,
                  {.shown = 0, .focused = 0, .question_closed = 3000},
                  3400,
                  true},
        PressCase{"KeyOnANeverShownButton",
                  PressBy::kKey,
                  false,
                  {.shown = kLongAgo, .focused = kLongAgo, .question_closed = kLongAgo},
                  0,
                  true}),
    [](const ::testing::TestParamInfo<PressCase>& instance) { return instance.param.name; });

// Only "Да" of the question is deliberate: no answer, ticket or results
// button waits for the focus to stand on it.
TEST(PressRules, OnlyTheQuestionsYesIsDeliberate) {
  // Collects "window.element" names, since a name such as Command1 can occur in several windows
  // and would not say which one is meant.
  std::vector<std::string> deliberate;
  const auto collect = [&](std::string_view window, const std::vector<ElementLayout>& rows) {
    for (const ElementLayout& row : rows) {
      if (row.deliberate) deliberate.push_back(std::string(window) + "." + std::string(row.name));
    }
  };
  collect(kHubWindow.name, HubLayout());
  for (int k = 1; k <= kTicketCount; ++k) collect(Ticket(k).window, TicketLayout(Ticket(k)));
  // Kept in a variable because the rows are read twice, for the collection and for the caption
  // check below.
  const std::vector<ElementLayout> question = EndQuestionLayout();
  collect(kEndQuestionWindow.name, question);
  // Comparing the whole list catches both a deliberate button added elsewhere and the flag missing
  // from this one.
  EXPECT_EQ(deliberate, std::vector<std::string>{"EndQuestion.Command1"});
  // The element's name says nothing of what the button shows, so its caption is checked
  // separately.
  for (const ElementLayout& row : question) {
    if (row.deliberate) {
      EXPECT_EQ(row.caption, "Да");
    }
  }
}

}  // namespace
}  // namespace quiz
