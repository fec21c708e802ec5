// The hub's ticket grid and a ticket window rendered under a real X server,
// saved as PNG files, with the colours checked where known elements lie.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScreen>
#include <QTest>

#include "core/hub_layout.h"
#include "tests/ui/ui_harness.h"
#include "ui/units.h"

namespace quiz::ui::testing {
namespace {

struct Probe {
  const char* what;
  QPoint at;  // in client pixels
  QColor colour;
};

// The window rendered, saved under the build tree, and probed.
void ShootAndProbe(ScreenWindow& window, const QString& file, std::initializer_list<Probe> probes) {
  ASSERT_TRUE(QDir().mkpath(QStringLiteral(QUIZ_SCREENSHOT_DIR)));
  const QImage image = window.grab().toImage();
  const QString path = QStringLiteral(QUIZ_SCREENSHOT_DIR "/") + file;
  ASSERT_TRUE(image.save(path)) << path.toStdString();
  const QPoint client = window.Client()->pos();
  for (const Probe& probe : probes) {
    const QColor seen = image.pixelColor(client + probe.at);
    EXPECT_EQ(seen.name().toStdString(), probe.colour.name().toStdString())
        << probe.what << " at (" << probe.at.x() << ", " << probe.at.y() << ") in " << file.toStdString();
  }
}

using ScreenshotTest = QuizTest;

TEST_F(ScreenshotTest, HubGridAndTicketWindow) {
  ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  ScreenWindow* hub = desktop_.WindowOf(session_.Hub());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(hub));
  // A borderless tool window still takes the keyboard.
  EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == hub; }));

  // Command2 lies at (312, 192), 33 x 25; Shape1 at (304, 184); Frame1 at
  // (808, 64); Text1 at (80, 40) inside Frame1.
  ASSERT_NO_FATAL_FAILURE(ShootAndProbe(
      *hub, QStringLiteral("hub_menu.png"),
      {{"hub background", {40, 40}, ToColor(0x00FFC0C0)},
       {"untaken ticket button face", {312 + 6, 192 + 5}, ToColor(0x0080FF80)},
       {"Shape1", {400, 200}, ToColor(0x0080FFFF)},
       {"Frame1 fill", {808 + 150, 64 + 400}, ToColor(0x00C0E0FF)}}));

  ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, kTicketButtonOfTicket[0]));
  ScreenWindow* ticket = desktop_.WindowOf(*session_.Ticket());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ticket));
  EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == ticket; }));
  EXPECT_TRUE(WaitFor([] {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && focus->objectName() == QLatin1String("Command2");
  }));

  // Ticket 1's Command2 lies in the bottom right cell, (560, 664).
  ASSERT_NO_FATAL_FAILURE(ShootAndProbe(
      *ticket, QStringLiteral("ticket1.png"),
      {{"ticket background", {10, 10}, ToColor(0x00C0E0FF)},
       {"answer button face", {560 + 8, 664 + 8}, ToColor(0x0080C0FF)}}));

  // The whole X screen, for a look at the placement.
  const QImage desktop = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  EXPECT_TRUE(desktop.save(QStringLiteral(QUIZ_SCREENSHOT_DIR "/desktop.png")));

  // Back on the hub, the taken ticket's button is red.
  ticket->close();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(hub));
  ASSERT_NO_FATAL_FAILURE(ShootAndProbe(
      *hub, QStringLiteral("hub_after_ticket1.png"),
      {{"taken ticket button face", {312 + 6, 192 + 5}, ToColor(0x000000FF)}}));
}

}  // namespace
}  // namespace quiz::ui::testing
