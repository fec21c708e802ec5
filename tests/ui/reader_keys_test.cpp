// The keys a player without sight relies on: F10 to the menu, F5 for the
// question again, and no slip on the way to the menu pressing a ticket.

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "core/hub_layout.h"
#include "tests/ui/ui_harness.h"
#include "ui/units.h"

namespace quiz::ui::testing {
namespace {

class ReaderKeysTest : public QuizTest {
 protected:
  QWidget* Hub() const { return TopLevel(kHubWindow.name); }
  QMenuBar* Bar() const { return Hub()->findChild<QMenuBar*>(); }
  bool TicketOpen() const { return session_.Ticket() != nullptr; }
  // The widget with the keyboard focus, once its window has it.
  static QWidget* Focus() {
    WaitFor([] { return QApplication::focusWidget() != nullptr; });
    return QApplication::focusWidget();
  }
};

// F10 opens "Меню" on its first item; while it is open, and with Alt held,
// the keys that press a button never open a ticket.
TEST_F(ReaderKeysTest, F10OpensTheMenuAndASlipOnTheWayOpensNoTicket) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  Advance(1000);
  QWidget* ticket = Focus();
  ASSERT_NE(ticket, nullptr);
  ASSERT_TRUE(Hub()->isAncestorOf(ticket));

  QTest::keyClick(ticket, Qt::Key_Return, Qt::AltModifier);
  EXPECT_FALSE(TicketOpen()) << "Alt+Return opened a ticket";

  QTest::keyClick(ticket, Qt::Key_F10);
  QMenuBar* bar = Bar();
  ASSERT_NE(bar->activeAction(), nullptr);
  QMenu* menu = bar->activeAction()->menu();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->activeAction(), nullptr);
  EXPECT_EQ(menu->activeAction()->objectName(), QStringLiteral("end"));
  // A key that was on its way to the ticket when the menu opened.
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter}) {
    QTest::keyClick(ticket, key);
    EXPECT_FALSE(TicketOpen()) << "key " << key << " opened a ticket with the menu open";
  }
  menu->close();
  bar->setActiveAction(nullptr);
  Advance(1000);
  QTest::keyClick(ticket, Qt::Key_Return);
  EXPECT_TRUE(TicketOpen()) << "Return on a ticket with the menu closed";
}

// With a reader, the toolkit sends each key again once the reader has seen
// it, without its time stamp: those copies of Alt are not taken a second
// time, so the menu bar stays entered.
TEST_F(ReaderKeysTest, AReadersCopyOfAltIsDropped) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  QWidget* ticket = Focus();
  ASSERT_NE(ticket, nullptr);
  // As the window system sends it, with its time stamp.
  QTest::keyClick(ticket->window()->windowHandle(), Qt::Key_Alt);
  ASSERT_NE(Bar()->activeAction(), nullptr) << "a bare Alt did not enter the menu bar";
  for (QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent copy(type, Qt::Key_Alt,
                   type == QEvent::KeyRelease ? Qt::NoModifier : Qt::AltModifier);
    QApplication::sendEvent(ticket, &copy);
  }
  EXPECT_NE(Bar()->activeAction(), nullptr) << "the copy of Alt took the menu bar out again";
}

// F5 has the reader say the focused answer's question again, in full.
TEST_F(ReaderKeysTest, F5SaysTheQuestionAgain) {
  ASSERT_NO_FATAL_FAILURE(OpenTicket(1));
  QWidget* answer = Focus();
  ASSERT_NE(answer, nullptr);
  const QWidget* notice =
      TopLevel(TicketWindowName(1))->findChild<QWidget*>(QStringLiteral("readerNotice"));
  ASSERT_NE(notice, nullptr);
  QTest::keyClick(answer, Qt::Key_F5);
  EXPECT_EQ(notice->accessibleName(), answer->parentWidget()->accessibleName());
  EXPECT_TRUE(notice->accessibleName().startsWith(QStringLiteral("Вопрос 1 из 3. ")));
}

}  // namespace
}  // namespace quiz::ui::testing
