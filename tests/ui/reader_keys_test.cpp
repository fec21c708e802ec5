// The keys a player without sight relies on: F10 to the menu, F5 for the
// question again, and no slip on the way to the menu pressing a ticket.

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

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

// Holds every key press and release that comes from the window system, as
// the accessibility bridge does while a reader runs, until SendCopies()
// posts their copies (without time stamps) to where they came.
class ReaderHold : public QObject {
 public:
  ReaderHold() { qApp->installEventFilter(this); }
  ~ReaderHold() override { qApp->removeEventFilter(this); }
  ReaderHold(const ReaderHold&) = delete;
  ReaderHold& operator=(const ReaderHold&) = delete;

  void SendCopies() {
    for (auto& [to, copy] : held_) {
      if (to != nullptr) QCoreApplication::postEvent(to, copy.release());
    }
    held_.clear();
    QCoreApplication::processEvents();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
        !event->spontaneous()) {
      return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    held_.emplace_back(watched, std::make_unique<QKeyEvent>(
                                    key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                    key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                    key.isAutoRepeat(), key.count()));
    return true;
  }

 private:
  std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>>> held_;
};

// A reader slow to answer sends the copy of the Alt of Alt+М after the
// mnemonic has opened the menu: the menu stays open. An Alt pressed in the
// open menu still closes it.
TEST_F(ReaderKeysTest, ALateCopyOfTheMnemonicsAltLeavesTheMenuOpen) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  QWidget* ticket = Focus();
  ASSERT_NE(ticket, nullptr);
  QWindow* window = ticket->window()->windowHandle();
  ReaderHold reader;
  QTest::keyPress(window, Qt::Key_Alt);
  QTest::sendKeyEvent(QTest::Click, window, static_cast<Qt::Key>(0x041C), QStringLiteral("м"),
                      Qt::AltModifier);
  QTest::keyRelease(window, Qt::Key_Alt);
  ASSERT_NE(Bar()->activeAction(), nullptr) << "Alt+М did not open the menu";
  QMenu* menu = Bar()->activeAction()->menu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->isVisible()) << "Alt+М did not open the menu";
  reader.SendCopies();
  EXPECT_TRUE(menu->isVisible()) << "the copy of Alt closed the menu that Alt+М opened";

  QTest::keyClick(window, Qt::Key_Alt);
  reader.SendCopies();
  EXPECT_FALSE(menu->isVisible()) << "an Alt in the open menu left it open";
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
