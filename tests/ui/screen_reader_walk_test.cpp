// The whole quiz played with the keyboard alone, read at every step the way a
// screen reader reads it: through Qt's accessibility interface of the widget
// that has the focus.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "core/hub_layout.h"
#include "core/ticket_layout.h"
#include "tests/driver/script.h"
#include "tests/ui/ui_harness.h"
#include "ui/accessibility.h"
#include "ui/units.h"

namespace quiz::ui::testing {
namespace {

QWidget* Focus() { return QApplication::focusWidget(); }

bool FocusIn(std::string_view window) {
  return Focus() != nullptr && Focus()->window()->objectName() == ToQString(window);
}

std::string FocusName() {
  if (Focus() == nullptr) return "<none>";
  return (Focus()->window()->objectName() + QLatin1Char('.') + Focus()->objectName()).toStdString();
}

QAccessibleInterface* Reader(QWidget* widget) {
  return widget == nullptr ? nullptr : QAccessible::queryAccessibleInterface(widget);
}

// "Билет k", and "Билет k пройден" once taken, on every ticket button of the
// hub.
void ExpectTicketButtonsRead(const std::array<bool, 13>& taken) {
  for (int k = 1; k <= 13; ++k) {
    SCOPED_TRACE(::testing::Message() << "hub button of ticket " << k);
    const std::size_t i = static_cast<std::size_t>(k - 1);
    QAccessibleInterface* reader = Reader(Widget(kHubWindow.name, HubTicketButton(k)));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::Button);
    EXPECT_EQ(reader->text(QAccessible::Name),
              QString::fromUtf8(taken[i] ? "Билет %1 пройден" : "Билет %1").arg(k));
    EXPECT_EQ(reader->state().disabled, taken[i]);
  }
}

// The ticket whose hub button has the focus, or 0.
int FocusedTicket() {
  if (!FocusIn(kHubWindow.name)) return 0;
  for (const HubTicketRow& row : kHubTickets) {
    if (Focus()->objectName() == ToQString(row.button)) return row.ticket;
  }
  return 0;
}

// The focus is on a visible answer of the question, and it reads as that
// answer, inside a grouping that reads where the question stands and the
// question.
void ExpectFocusOnAnswerOf(const QuestionTexts& question, std::size_t q, int place_in_tab_order) {
  QWidget* focus = Focus();
  ASSERT_NE(focus, nullptr);
  ASSERT_TRUE(focus->isVisible()) << FocusName();
  const std::string_view* caption = nullptr;
  for (std::size_t a = 0; a < kAnswersPerQuestion; ++a) {
    if (focus->objectName() == ToQString(kAnswerButtons[q][a])) caption = &question.answers[a];
  }
  ASSERT_NE(caption, nullptr) << "focus on " << FocusName() << ", not an answer of the question";
  const QString place = QStringLiteral("вариант %1 из 4").arg(place_in_tab_order);
  QAccessibleInterface* reader = Reader(focus);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->role(), QAccessible::Button);
  EXPECT_EQ(reader->text(QAccessible::Name), DisplayText(*caption));
  EXPECT_EQ(reader->text(QAccessible::Description), place);
  QAccessibleInterface* group = reader->parent();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->role(), QAccessible::Form);
  EXPECT_EQ(group->text(QAccessible::Name),
            QStringLiteral("Вопрос %1 из 3. ").arg(q + 1) + SpokenText(question.text));
}

using ScreenReaderWalkTest = QuizTest;

TEST_F(ScreenReaderWalkTest, EveryQuestionIsReadWithEachOfItsAnswers) {
  session_.Start();
  // The credits give way to the ticket grid by themselves after 4 s, with
  // the focus on a ticket.
  Advance(3999);
  ASSERT_FALSE(session_.Hub().Visible(session_.Hub().TicketButton(1))) << "the grid came early";
  Advance(1);
  ASSERT_TRUE(WaitFor([] { return FocusedTicket() != 0; })) << "focus on " << FocusName();
  std::array<bool, 13> taken{};
  for (int turn = 0; turn < 13; ++turn) {
    ASSERT_TRUE(WaitFor([] { return FocusedTicket() != 0; })) << "focus on " << FocusName();
    const int k = FocusedTicket();
    SCOPED_TRACE(::testing::Message() << "ticket " << k);
    ASSERT_FALSE(taken[static_cast<std::size_t>(k - 1)]) << "the focus is on a taken ticket";
    ASSERT_NO_FATAL_FAILURE(ExpectTicketButtonsRead(taken));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Return));

    const TicketRow& ticket = Ticket(k);
    const std::string_view window = TicketWindowName(k);
    for (std::size_t q = 0; q < kQuestionsPerTicket; ++q) {
      SCOPED_TRACE(::testing::Message() << "question " << q + 1);
      ASSERT_TRUE(WaitFor([&] { return FocusIn(window) && Focus()->isVisible(); }))
          << "focus on " << FocusName();
      // Tab over a different number of answers each time, reading each.
      const int tabs = (k + static_cast<int>(q)) % 4;
      for (int t = 0; t < tabs; ++t) {
        ASSERT_NO_FATAL_FAILURE(ExpectFocusOnAnswerOf(ticket.questions[q].words, q, t + 1));
        QTest::keyClick(Focus(), Qt::Key_Tab);
      }
      ASSERT_NO_FATAL_FAILURE(ExpectFocusOnAnswerOf(ticket.questions[q].words, q, tabs + 1));
      ASSERT_NO_FATAL_FAILURE(PressKey(q == 1 ? Qt::Key_Space : Qt::Key_Return));
    }

    ASSERT_TRUE(WaitFor([&] { return FocusIn(window) && Focus()->isVisible(); }));
    ASSERT_EQ(Focus()->objectName(), ToQString(ticket.results_button)) << FocusName();
    EXPECT_EQ(Reader(Focus())->text(QAccessible::Name), ToQString(kResultsCaption));
    EXPECT_EQ(Reader(Focus())->text(QAccessible::Description), QString());
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Return));
    taken[static_cast<std::size_t>(k - 1)] = true;
  }

  // The final view a millisecond later: the focus on "ВЫХОД", which reads
  // the total with it.
  Advance(1);
  const auto on_exit = [] {
    return FocusIn(kHubWindow.name) && Focus()->objectName() == "Command99";
  };
  ASSERT_TRUE(WaitFor(on_exit)) << "focus on " << FocusName();
  ASSERT_NO_FATAL_FAILURE(ExpectTicketButtonsRead(taken));
  const QString total = QStringLiteral("Окончательный результат: %1 из 39")
                            .arg(ToQString(session_.Ledger().TotalText()));
  QAccessibleInterface* label23 = Reader(Widget(kHubWindow.name, "Label23"));
  ASSERT_NE(label23, nullptr);
  // Timer21 writes the total within a second.
  Advance(999);
  EXPECT_EQ(label23->text(QAccessible::Name), total);
  EXPECT_EQ(Reader(Focus())->text(QAccessible::Name), QStringLiteral("ВЫХОД"));
  EXPECT_EQ(Reader(Focus())->text(QAccessible::Description), total);
  // The screen shows the bare number.
  EXPECT_EQ(qobject_cast<QLabel*>(Widget(kHubWindow.name, "Label23"))->text(),
            ToQString(session_.Ledger().TotalText()));
}

// A screen reader reads every widget the focus lands on. Taking a ticket
// sends the focus to its first answer, and answering with the first answer
// of a question (top left) to the next question's first answer: not on through the
// hub's next ticket as the taken one is disabled, nor through the other
// answers as they hide. Back on the hub, the focus is on the ticket after
// the taken one, in the grid's row order.
TEST_F(ScreenReaderWalkTest, FocusGoesStraightToWhatComesNext) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  QStringList landed;
  const QObject listening;  // the connection ends with the test
  // A window that hides leaves no focus widget for a moment: that is no
  // object a screen reader is sent to.
  QObject::connect(qApp, &QApplication::focusChanged, &listening, [&](QWidget*, QWidget* now) {
    if (now != nullptr)
      landed << now->window()->objectName() + QLatin1Char('.') + now->objectName();
  });
  const auto press = [&](std::string_view focus, Qt::Key key, std::string_view next) {
    ASSERT_TRUE(WaitFor([&] { return FocusName() == focus; })) << "focus on " << FocusName();
    landed.clear();
    if (key == Qt::Key_Tab) {
      QTest::keyClick(Focus(), key);
    } else {
      ASSERT_NO_FATAL_FAILURE(PressKey(key));
    }
    ASSERT_TRUE(WaitFor([&] { return FocusName() == next; })) << "focus on " << FocusName();
    EXPECT_EQ(landed.join(QStringLiteral(", ")).toStdString(), next) << "after " << focus;
  };
  const std::string window(TicketWindowName(1));
  const TicketRow& ticket = Ticket(1);
  const auto in_ticket = [&](std::string_view button) {
    return window + "." + std::string(button);
  };
  using quiz::testing::TopLeftAnswer;
  ASSERT_NO_FATAL_FAILURE(press("Form1.Command2", Qt::Key_Return, in_ticket(TopLeftAnswer(1, 0))));
  for (std::size_t q = 0; q < kQuestionsPerTicket; ++q) {
    SCOPED_TRACE(::testing::Message() << "question " << q + 1);
    const std::string_view next =
        q + 1 < kQuestionsPerTicket ? TopLeftAnswer(1, q + 1) : ticket.results_button;
    ASSERT_NO_FATAL_FAILURE(press(in_ticket(TopLeftAnswer(1, q)), Qt::Key_Return, in_ticket(next)));
  }
  ASSERT_NO_FATAL_FAILURE(
      press(in_ticket(ticket.results_button), Qt::Key_Return, "Form1.Command15"));

  // Ticket 4, left through a close request: the hub's focus goes on from it
  // to ticket 5, not back to the first ticket left, 2.
  ASSERT_NO_FATAL_FAILURE(press("Form1.Command15", Qt::Key_Tab, "Form1.Command3"));
  ASSERT_NO_FATAL_FAILURE(press("Form1.Command3", Qt::Key_Tab, "Form1.Command19"));
  ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Return));
  ASSERT_TRUE(WaitFor([&] { return FocusIn(TicketWindowName(4)); })) << "focus on " << FocusName();
  landed.clear();
  TopLevel(TicketWindowName(4))->close();
  ASSERT_TRUE(WaitFor([&] { return FocusName() == "Form1.Command18"; }))
      << "focus on " << FocusName();
  EXPECT_EQ(landed.join(QStringLiteral(", ")).toStdString(), "Form1.Command18");
}

}  // namespace
}  // namespace quiz::ui::testing
