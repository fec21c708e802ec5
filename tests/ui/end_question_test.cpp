// "Выход" while a run is in progress asks first, in a window of its own:
// "Нет" has the focus, Escape and a close request mean "Нет", and the hub
// takes no input until the question is answered.

#include "core/end_question.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include "core/hub_layout.h"
#include "tests/ui/ui_harness.h"
#include "ui/units.h"

namespace quiz::ui::testing {
namespace {

const std::string_view kQuestion = kEndQuestionWindow.name;

struct AnswerCase {
  const char* name;
  void (*answer)(QuizTest&);
  bool ends;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class EndQuestionTest : public QuizTest, public ::testing::WithParamInterface<AnswerCase> {
 public:
  void Press(Qt::Key key) { PressKey(key); }
  void Choose(std::string_view button) { Click(kQuestion, button); }
};

TEST_P(EndQuestionTest, ExitInTheMiddleOfARunAsks) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  ASSERT_NO_FATAL_FAILURE(PlayTicket(4, {true, true, false}));
  ASSERT_NO_FATAL_FAILURE(ChooseMenuItem("end"));
  EXPECT_EQ(ends_, 0) << "ended without asking";

  QWidget* question = TopLevel(kQuestion);
  ASSERT_NE(question, nullptr) << "no question";
  EXPECT_TRUE(question->isModal());
  ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == Widget(kQuestion, "Command2"); }))
      << "the focus is not on \"Нет\"";
  EXPECT_EQ(Button(kQuestion, "Command2")->text(), QStringLiteral("Нет"));
  EXPECT_EQ(Button(kQuestion, "Command1")->text(), QStringLiteral("Да"));
  // The whole question lies on the screen.
  EXPECT_TRUE(question->screen()->availableGeometry().contains(question->frameGeometry()));
  ExpectMirrored();

  GetParam().answer(*this);
  EXPECT_EQ(ends_, GetParam().ends ? 1 : 0);
  if (!GetParam().ends) {
    EXPECT_EQ(TopLevel(kQuestion), nullptr) << "the question is still up";
    // The hub goes on, its keyboard included.
    ASSERT_TRUE(WaitFor([] {
      return QApplication::focusWidget() != nullptr &&
             QApplication::focusWidget()->window()->objectName() == "Form1";
    }));
    ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, HubTicketButton(5)));
    EXPECT_NE(session_.Ticket(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, EndQuestionTest,
    ::testing::Values(
        AnswerCase{"Yes",
                   [](QuizTest& run) { static_cast<EndQuestionTest&>(run).Choose("Command1"); },
                   true},
        AnswerCase{"No",
                   [](QuizTest& run) { static_cast<EndQuestionTest&>(run).Choose("Command2"); },
                   false},
        AnswerCase{"ReturnOnTheFirstFocus",
                   [](QuizTest& run) { static_cast<EndQuestionTest&>(run).Press(Qt::Key_Return); },
                   false},
        AnswerCase{"Escape",
                   [](QuizTest& run) { static_cast<EndQuestionTest&>(run).Press(Qt::Key_Escape); },
                   false},
        AnswerCase{"TabToYesThenSpace",
                   [](QuizTest& run) {
                     auto& test = static_cast<EndQuestionTest&>(run);
                     test.Press(Qt::Key_Tab);
                     test.Press(Qt::Key_Space);
                   },
                   true},
        AnswerCase{"CloseRequest", [](QuizTest&) { TopLevel(kQuestion)->close(); }, false},
        // An arrow never brings the focus to "Да": Return after it still
        // presses "Нет".
        AnswerCase{"RightThenReturn",
                   [](QuizTest& run) {
                     static_cast<EndQuestionTest&>(run).Press(Qt::Key_Right);
                     static_cast<EndQuestionTest&>(run).Press(Qt::Key_Return);
                   },
                   false},
        AnswerCase{"LeftThenReturn",
                   [](QuizTest& run) {
                     static_cast<EndQuestionTest&>(run).Press(Qt::Key_Left);
                     static_cast<EndQuestionTest&>(run).Press(Qt::Key_Return);
                   },
                   false},
        AnswerCase{"UpThenReturn",
                   [](QuizTest& run) {
                     static_cast<EndQuestionTest&>(run).Press(Qt::Key_Up);
                     static_cast<EndQuestionTest&>(run).Press(Qt::Key_Return);
                   },
                   false},
        AnswerCase{"DownThenReturn",
                   [](QuizTest& run) {
                     static_cast<EndQuestionTest&>(run).Press(Qt::Key_Down);
                     static_cast<EndQuestionTest&>(run).Press(Qt::Key_Return);
                   },
                   false},
        AnswerCase{"ShiftTabToYesThenReturn",
                   [](QuizTest& run) {
                     auto& test = static_cast<EndQuestionTest&>(run);
                     test.Press(Qt::Key_Backtab);
                     test.Press(Qt::Key_Return);
                   },
                   true}),
    [](const auto& instance) { return std::string(instance.param.name); });

// Keys in the same breath as the one before: Return on "Да" just after Tab
// brought the focus there presses nothing, and a second Return just after
// "Нет" closed the question presses nothing on the hub; a moment later
// each does.
TEST_F(EndQuestionTest, AKeyInTheSameBreathEndsNothingAndOpensNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  ASSERT_NO_FATAL_FAILURE(PlayTicket(3, {true, false, false}));
  ASSERT_NO_FATAL_FAILURE(ChooseMenuItem("end"));
  ASSERT_TRUE(WaitFor([] { return QApplication::focusWidget() == Widget(kQuestion, "Command2"); }));
  ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Tab));
  ASSERT_EQ(QApplication::focusWidget(), Widget(kQuestion, "Command1"));
  Advance(150);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(ends_, 0);
  ASSERT_NE(TopLevel(kQuestion), nullptr);

  ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Tab));  // back to "Нет"
  ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Return));
  ASSERT_EQ(TopLevel(kQuestion), nullptr);
  ASSERT_TRUE(WaitFor([] {
    return QApplication::focusWidget() != nullptr &&
           QApplication::focusWidget()->window()->objectName() == "Form1";
  }));
  Advance(150);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(session_.Ticket(), nullptr) << "the second Return opened a ticket";
  ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_Return));
  EXPECT_NE(session_.Ticket(), nullptr);
  EXPECT_EQ(ends_, 0);
}

// While the question is up, the hub's buttons and menu do nothing.
TEST_F(EndQuestionTest, TheHubWaitsForTheAnswer) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  ASSERT_NO_FATAL_FAILURE(PlayTicket(1, {false, false, false}));
  ASSERT_NO_FATAL_FAILURE(ChooseMenuItem("end"));
  ASSERT_NE(TopLevel(kQuestion), nullptr);
  Advance(1000);
  QTest::mouseClick(Button(kHubWindow.name, HubTicketButton(2)), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(ChooseMenuItem("About"));
  EXPECT_EQ(session_.Ticket(), nullptr);
  EXPECT_TRUE(session_.Hub().Visible(session_.Hub().TicketButton(2)));
  ExpectMirrored();
}

// Before any ticket and in the final view, "Выход" ends at once.
TEST_F(EndQuestionTest, ExitWithNothingAtStakeEndsAtOnce) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  ASSERT_NO_FATAL_FAILURE(ChooseMenuItem("end"));
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(TopLevel(kQuestion), nullptr);
}

}  // namespace
}  // namespace quiz::ui::testing
