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

// A pixel at an offset inside an element (or inside the client area, for
// an empty element name) and the colour it must have.
struct Probe {
  const char* what;
  std::string_view element;
  QPoint offset;
  QRgb rgb;  // written out, not converted from the layout
};

// The window rendered, saved under the build tree, and probed.
void ShootAndProbe(ScreenWindow& window, const QString& file, std::initializer_list<Probe> probes) {
  ASSERT_TRUE(QDir().mkpath(QStringLiteral(QUIZ_SCREENSHOT_DIR)));
  const QImage image = window.grab().toImage();
  const QString path = QStringLiteral(QUIZ_SCREENSHOT_DIR "/") + file;
  ASSERT_TRUE(image.save(path)) << path.toStdString();
  const Screen& screen = *window.Model();
  for (const Probe& probe : probes) {
    QPoint at = window.Client()->pos() + probe.offset;
    if (!probe.element.empty()) {
      at += PixelRect(screen.At(screen.Id(probe.element)).layout.rect).topLeft();
    }
    EXPECT_EQ(image.pixelColor(at).name().toStdString(), QColor(probe.rgb).name().toStdString())
        << probe.what << " at (" << at.x() << ", " << at.y() << ") in " << file.toStdString();
  }
}

using ScreenshotTest = QuizTest;

TEST_F(ScreenshotTest, HubCredits) {
  session_.Start();
  ScreenWindow* hub = desktop_.WindowOf(session_.Hub());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(hub));
  ASSERT_NO_FATAL_FAILURE(
      ShootAndProbe(*hub, QStringLiteral("hub_credits.png"),
                    {{"hub background", "", {40, 40}, qRgb(192, 192, 255)},
                     {"credits fill", "Label1", {4, 276}, qRgb(255, 255, 128)}}));
}

TEST_F(ScreenshotTest, HubGridAndTicketWindow) {
  ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  ScreenWindow* hub = desktop_.WindowOf(session_.Hub());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(hub));
  // A borderless tool window still takes the keyboard.
  EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == hub; }));

  // Probes clear of the captions and of the focus frame.
  ASSERT_NO_FATAL_FAILURE(
      ShootAndProbe(*hub, QStringLiteral("hub_menu.png"),
                    {{"hub background", "", {40, 40}, qRgb(192, 192, 255)},
                     {"untaken ticket button face", "Command2", {8, 12}, qRgb(128, 255, 128)},
                     {"Shape1 between the buttons", "Shape1", {96, 16}, qRgb(255, 255, 128)},
                     {"Frame1 fill", "Frame1", {150, 400}, qRgb(255, 224, 192)}}));

  ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, HubTicketButton(1)));
  ScreenWindow* ticket = desktop_.WindowOf(*session_.Ticket());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ticket));
  EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == ticket; }));
  EXPECT_TRUE(WaitFor([] {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && focus->objectName() == QLatin1String("Command2");
  }));

  ASSERT_NO_FATAL_FAILURE(
      ShootAndProbe(*ticket, QStringLiteral("ticket1.png"),
                    {{"ticket background", "", {10, 10}, qRgb(255, 224, 192)},
                     {"answer button face", "Command2", {20, 20}, qRgb(255, 192, 128)},
                     {"answer button face", "Command4", {20, 20}, qRgb(255, 192, 128)}}));

  // The whole X screen, for a look at the placement.
  const QImage desktop = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  EXPECT_TRUE(desktop.save(QStringLiteral(QUIZ_SCREENSHOT_DIR "/desktop.png")));

  // Back on the hub, the taken ticket's button is red.
  ticket->close();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(hub));
  ASSERT_NO_FATAL_FAILURE(
      ShootAndProbe(*hub, QStringLiteral("hub_after_ticket1.png"),
                    {{"taken ticket button face", "Command2", {8, 12}, qRgb(255, 0, 0)}}));

  // The final view: ticket 1 closed unanswered, the others all correct, at
  // a player's pace: each click only once the window on screen has the
  // keyboard. (A window hidden again before the X server has even mapped it
  // leaves the keyboard focus nowhere, a race no player can cause.)
  after_click_ = [] {
    EXPECT_TRUE(WaitFor([] {
      const QWidget* active = QApplication::activeWindow();
      return active != nullptr && active->isVisible();
    }));
  };
  for (int k = 2; k <= 13; ++k) ASSERT_NO_FATAL_FAILURE(PlayTicket(k, {true, true, true}));
  // Within a second the watcher turns the hub final and Timer21 writes
  // the total.
  Advance(1000);
  const Form1& hub_model = session_.Hub();
  ASSERT_TRUE(hub_model.Visible(hub_model.Id("Command99")));
  ASSERT_EQ(hub_model.At(hub_model.Id("Label23")).caption, "36");
  // The keyboard lands on "ВЫХОД", the only button left.
  EXPECT_TRUE(WaitFor([] {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && focus->objectName() == QLatin1String("Command99");
  })) << "focus on "
      << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName())
                                      : "nothing");
  ASSERT_NO_FATAL_FAILURE(
      ShootAndProbe(*hub, QStringLiteral("hub_final.png"),
                    {{"Frame2 fill", "Frame2", {10, 10}, qRgb(255, 192, 128)},
                     {"exit button face", "Command99", {8, 8}, qRgb(128, 128, 255)}}));
}

}  // namespace
}  // namespace quiz::ui::testing
