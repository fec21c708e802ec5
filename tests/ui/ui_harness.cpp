/*
 * Drives the quiz through its real widgets: windows and elements are looked up by object name, and
 * input is sent to them on a clock that the test moves. Clicks and keys first advance the session,
 * so that due ticks have run before the input arrives. Fatal assertions leave only the function
 * they stand in, so the longer steps wrap each shorter one in ASSERT_NO_FATAL_FAILURE to stop at
 * the first failure.
 */
#include "tests/ui/ui_harness.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include "core/hub_layout.h"
#include "core/ticket_form.h"
#include "tests/driver/script.h"
#include "tests/ui/mismatches.h"
#include "ui/units.h"

namespace quiz::ui::testing {

bool WaitFor(const std::function<bool()>& condition, int timeout_ms) {
  return QTest::qWaitFor(condition, timeout_ms);
}

QWidget* TopLevel(std::string_view window) {
  const QString name = ToQString(window);
  for (QWidget* top : QApplication::topLevelWidgets()) {
    // A window of the quiz is a top-level window or shown in the host.
    QList<WindowWidget*> windows =
        top->findChildren<WindowWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // findChildren leaves out the widget it is called on, so a quiz window that is itself
    // top-level is added here.
    if (auto* own = qobject_cast<WindowWidget*>(top)) windows.append(own);
    for (WindowWidget* widget : windows) {
      if (widget->objectName() == name && widget->isVisible()) return widget;
    }
  }
  return nullptr;
}

// Only the window has to be visible; the element returned may be hidden, which is why Click checks
// it again.
QWidget* Widget(std::string_view window, std::string_view element) {
  QWidget* top = TopLevel(window);
  return top == nullptr ? nullptr : top->findChild<QWidget*>(ToQString(element));
}

QList<WindowWidget*> QuizWindows() {
  QList<WindowWidget*> windows;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* window = qobject_cast<WindowWidget*>(widget)) windows.append(window);
  }
  return windows;
}

// Also nullptr when the element exists but is no CaptionButton.
CaptionButton* Button(std::string_view window, std::string_view element) {
  return qobject_cast<CaptionButton*>(Widget(window, element));
}

std::string_view TicketWindowName(int k) { return Ticket(k).window; }

void QuizTest::SetUp() {
  // Each test starts from a clean desktop: no window of an earlier test left.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    // A fatal failure in SetUp keeps the test body from running.
    ASSERT_FALSE(widget->isVisible()) << widget->objectName().toStdString();
  }
}

void QuizTest::Advance(qint64 ms) {
  // The clock moves before the ticks run, because the desktop reads this same member through its
  // clock function.
  now_ms_ += ms;
  session_.RunUntil(now_ms_);
}

void QuizTest::LeaveTicket() {
  if (const TicketForm* ticket = session_.Ticket()) session_.RequestClose(*ticket, now_ms_);
}

void QuizTest::Click(std::string_view window, std::string_view element) {
  // Time passes before the lookup, since ticks may show, hide or replace what is looked up.
  Advance(1000);
  CaptionButton* button = Button(window, element);
  ASSERT_NE(button, nullptr) << window << "." << element << " is not on screen";
  ASSERT_TRUE(button->isVisible() && button->isEnabled()) << window << "." << element;
  QTest::mouseClick(button, Qt::LeftButton);
  if (after_click_) after_click_();
}

void QuizTest::PressKey(Qt::Key key) {
  Advance(1000);
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr) << "no focus for the key";
  QTest::keyClick(focus, key);
}

void QuizTest::ChooseMenuItem(std::string_view item) {
  QWidget* hub = TopLevel(kHubWindow.name);
  ASSERT_NE(hub, nullptr);
  // A menu item is a QAction and not a QWidget, so Widget() cannot find it.
  auto* action = hub->findChild<QAction*>(ToQString(item));
  ASSERT_NE(action, nullptr) << item;
  action->trigger();
  if (after_click_) after_click_();
}

void QuizTest::OpenTicketGrid() {
  session_.Start();
  ASSERT_NO_FATAL_FAILURE(ChooseMenuItem("About"));
  ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, "Command1"));
}

void QuizTest::OpenTicket(int k) {
  // A hidden hub alone does not prove that the run has yet to start; with a ticket open, Start
  // must not be called again.
  if (!session_.Hub().Visible(WindowModel::kWindow) && session_.Ticket() == nullptr) {
    ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  }
  ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, HubTicketButton(k)));
}

void QuizTest::PlayTicket(int k, const std::array<bool, 3>& correct) {
  const TicketRow& ticket = Ticket(k);
  const std::string_view window = TicketWindowName(k);
  ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, HubTicketButton(k)));
  ASSERT_NE(TopLevel(window), nullptr) << "ticket " << k << " did not open";
  for (std::size_t q = 0; q < kQuestionsPerTicket; ++q) {
    ASSERT_NO_FATAL_FAILURE(Click(window, quiz::testing::AnswerButton(k, q, correct[q])));
  }
  ASSERT_NO_FATAL_FAILURE(Click(window, ticket.results_button));
  // TopLevel sees visible windows only, so a ticket window that is hidden but not yet deleted
  // passes.
  ASSERT_EQ(TopLevel(window), nullptr) << "ticket " << k << " is still on screen";
}

void QuizTest::ExpectMirrored() {
  for (const WindowModel* model : session_.Windows()) {
    const WindowWidget* window = desktop_.WindowOf(*model);
    ASSERT_NE(window, nullptr) << model->Name();
    // Mismatches returns an empty string on agreement; otherwise its text shows up in the failure.
    EXPECT_EQ(Mismatches(*model, *window).toStdString(), "") << "in " << model->Name();
  }
}

}  // namespace quiz::ui::testing
