// On whatever screen the tests run on, the hub (with its menu bar) and every
// ticket window lie wholly inside the screen's available area, scaled down
// where the screen is too small and at full size where it is not.

#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "core/hub_layout.h"
#include "tests/ui/ui_harness.h"
#include "ui/units.h"

namespace quiz::ui::testing {
namespace {

QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// On a real X screen, with QUIZ_SCREENSHOT_DIR set, the whole screen is
// kept as on_screen_WIDTHxHEIGHT[_dprN]_<what>.png for a look.
void KeepScreenshot(const char* what) {
  const QString dir = qEnvironmentVariable("QUIZ_SCREENSHOT_DIR");
  if (dir.isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  QScreen* screen = QGuiApplication::primaryScreen();
  QString name = QStringLiteral("%1/on_screen_%2x%3")
                     .arg(dir)
                     .arg(screen->geometry().width())
                     .arg(screen->geometry().height());
  if (screen->devicePixelRatio() != 1)
    name += QStringLiteral("_dpr%1").arg(screen->devicePixelRatio());
  QDir().mkpath(dir);
  EXPECT_TRUE(screen->grabWindow(0).save(name + QLatin1Char('_') + QLatin1String(what) + ".png"));
}

// The window and each of its widgets, hidden ones included, on the screen.
void ExpectOnScreen(const QWidget& window) {
  const QRect available = Available();
  // The native window that shows it: its own, or the host's.
  const QRect frame = window.window()->frameGeometry();
  EXPECT_TRUE(available.contains(frame))
      << window.objectName().toStdString() << " at (" << frame.x() << ", " << frame.y() << ") "
      << frame.width() << "x" << frame.height() << " on " << available.width() << "x"
      << available.height();
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (widget->isWindow()) continue;  // the menu's drop-down list
    const QRect global(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    EXPECT_TRUE(available.contains(global))
        << window.objectName().toStdString() << "." << widget->objectName().toStdString();
  }
}

// Scaled exactly when the layout does not fit, and then only just: the
// window fills the available area in one direction.
void ExpectScaledOnlyToFit(const WindowWidget& window, int menu_height) {
  const QSize full = ClientSize(window.Model()->Window()) + QSize(0, menu_height);
  const QSize available = Available().size();
  if (full.width() <= available.width() && full.height() <= available.height()) {
    EXPECT_EQ(window.Scale(), 1);
    return;
  }
  EXPECT_LT(window.Scale(), 1);
  EXPECT_GE(std::max(static_cast<double>(window.width()) / available.width(),
                     static_cast<double>(window.height()) / available.height()),
            0.97)
      << window.objectName().toStdString() << " is smaller than it needs to be";
}

using OnScreenTest = QuizTest;

TEST_F(OnScreenTest, HubWithItsMenuBarLiesOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  WindowWidget* hub = desktop_.WindowOf(session_.Hub());
  ASSERT_NE(hub, nullptr);
  ExpectOnScreen(*hub);
  const auto* bar = hub->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_GT(bar->height(), 0);
  // The full-size menu bar is about 22 px; scaled, it is a little smaller.
  ExpectScaledOnlyToFit(*hub, bar->height());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(hub));
  KeepScreenshot("hub");
}

TEST_F(OnScreenTest, EveryTicketWindowLiesOnTheScreen) {
  for (int k = 1; k <= 13; ++k) {
    ASSERT_NO_FATAL_FAILURE(OpenTicket(k));
    WindowWidget* ticket = desktop_.WindowOf(*session_.Ticket());
    ASSERT_NE(ticket, nullptr);
    ExpectOnScreen(*ticket);
    ExpectScaledOnlyToFit(*ticket, 0);
    if (k == 3) {
      ASSERT_TRUE(QTest::qWaitForWindowExposed(ticket));
      KeepScreenshot("ticket3");
    }
    LeaveTicket();
  }
}

}  // namespace
}  // namespace quiz::ui::testing
