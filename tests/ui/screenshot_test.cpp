// The windows of the run rendered under a real X server, one test per scene
// (the credits, the ticket grid, a ticket window, the hub after a taken
// ticket, the question before "Выход", the hub with points, the final view),
// saved as PNG files, with the colours checked where known elements lie.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include "core/hub_layout.h"
#include "tests/driver/script.h"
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
void ShootAndProbe(WindowWidget& window, const QString& file, std::initializer_list<Probe> probes) {
  ASSERT_TRUE(QDir().mkpath(QStringLiteral(QUIZ_SCREENSHOT_DIR)));
  const QImage image = window.grab().toImage();
  const QString path = QStringLiteral(QUIZ_SCREENSHOT_DIR "/") + file;
  ASSERT_TRUE(image.save(path)) << path.toStdString();
  const WindowModel& model = *window.Model();
  for (const Probe& probe : probes) {
    QPoint at = window.Client()->pos() + probe.offset;
    if (!probe.element.empty()) {
      at += PixelRect(model.At(model.Id(probe.element)).layout.rect).topLeft();
    }
    EXPECT_EQ(image.pixelColor(at).name().toStdString(), QColor(probe.rgb).name().toStdString())
        << probe.what << " at (" << at.x() << ", " << at.y() << ") in " << file.toStdString();
  }
}

QString FocusName() {
  const QWidget* focus = QApplication::focusWidget();
  return focus != nullptr ? focus->objectName() : QStringLiteral("nothing");
}

// Each scene is reached the way a player gets there, each window on screen
// with the keyboard before the next input.
class ScreenshotTest : public QuizTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(QuizTest::SetUp());
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
  }

  WindowWidget& Hub() { return *desktop_.WindowOf(session_.Hub()); }

  // The window is exposed and has the keyboard.
  static void ExpectOnScreenWithTheKeyboard(WindowWidget& window) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A borderless tool window still takes the keyboard.
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == window.window(); }))
        << window.objectName().toStdString() << " does not have the keyboard";
    // Shown in a native window that was already on screen, it is drawn
    // there at the next paint: the screen shows what the window draws.
    EXPECT_TRUE(WaitFor([&] {
      QWidget* top = window.window();
      return top->size() == window.size() &&
             top->screen()
                     ->grabWindow(top->winId())
                     .toImage()
                     .convertToFormat(QImage::Format_RGB32) ==
                 window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    })) << window.objectName().toStdString()
        << " is not drawn on the screen";
  }

  void ShowGrid() {
    ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
    ASSERT_NO_FATAL_FAILURE(ExpectOnScreenWithTheKeyboard(Hub()));
  }

  // Ticket 1 taken from the grid.
  void ShowTicket1() {
    ASSERT_NO_FATAL_FAILURE(ShowGrid());
    ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, HubTicketButton(1)));
    ticket1_ = desktop_.WindowOf(*session_.Ticket());
    ASSERT_NO_FATAL_FAILURE(ExpectOnScreenWithTheKeyboard(*ticket1_));
  }

  // Each click only once the window on screen has the keyboard, at a
  // player's pace. (A window hidden again before the X server has even
  // mapped it leaves the keyboard focus nowhere, a race no player can cause.)
  void PlayAtAPlayersPace() {
    after_click_ = [] {
      EXPECT_TRUE(WaitFor([] {
        const QWidget* active = QApplication::activeWindow();
        return active != nullptr && active->isVisible();
      }));
    };
  }

  // Ticket 1 closed unanswered: the hub is back.
  void LeaveTicket1() {
    ASSERT_NO_FATAL_FAILURE(ShowTicket1());
    ticket1_->close();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Hub()));
  }

  WindowWidget* ticket1_ = nullptr;
};

TEST_F(ScreenshotTest, HubCredits) {
  session_.Start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Hub()));
  ASSERT_NO_FATAL_FAILURE(
      ShootAndProbe(Hub(), QStringLiteral("hub_credits.png"),
                    {{"hub background", "", {40, 40}, qRgb(192, 192, 255)},
                     {"credits fill", "Label1", {4, 276}, qRgb(255, 255, 128)}}));
}

TEST_F(ScreenshotTest, HubMenuGrid) {
  ASSERT_NO_FATAL_FAILURE(ShowGrid());
  // Probes clear of the captions and of the focus frame.
  ASSERT_NO_FATAL_FAILURE(
      ShootAndProbe(Hub(), QStringLiteral("hub_menu.png"),
                    {{"hub background", "", {40, 40}, qRgb(192, 192, 255)},
                     {"untaken ticket button face", "Command2", {8, 12}, qRgb(128, 255, 128)},
                     {"Shape1 between the buttons", "Shape1", {96, 16}, qRgb(255, 255, 128)},
                     {"Frame1 fill", "Frame1", {150, 400}, qRgb(255, 224, 192)}}));
}

TEST_F(ScreenshotTest, TicketWindow) {
  ASSERT_NO_FATAL_FAILURE(ShowTicket1());
  EXPECT_TRUE(WaitFor([] { return FocusName() == ToQString(quiz::testing::TopLeftAnswer(1, 0)); }))
      << "focus on " << FocusName().toStdString();
  ASSERT_NO_FATAL_FAILURE(
      ShootAndProbe(*ticket1_, QStringLiteral("ticket1.png"),
                    {{"ticket background", "", {10, 10}, qRgb(255, 224, 192)},
                     {"answer button face", "Command2", {20, 20}, qRgb(255, 192, 128)},
                     {"answer button face", "Command4", {20, 20}, qRgb(255, 192, 128)}}));

  // The whole X screen, for a look at the placement.
  const QImage desktop = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  EXPECT_TRUE(desktop.save(QStringLiteral(QUIZ_SCREENSHOT_DIR "/desktop.png")));
}

TEST_F(ScreenshotTest, HubAfterATakenTicket) {
  ASSERT_NO_FATAL_FAILURE(LeaveTicket1());
  // The taken ticket's button is red.
  ASSERT_NO_FATAL_FAILURE(
      ShootAndProbe(Hub(), QStringLiteral("hub_after_ticket1.png"),
                    {{"taken ticket button face", "Command2", {8, 12}, qRgb(255, 0, 0)}}));
}

// "Выход" after a ticket: the question over the hub, centred, with the
// keyboard on "Нет".
TEST_F(ScreenshotTest, EndQuestion) {
  ASSERT_NO_FATAL_FAILURE(LeaveTicket1());
  ASSERT_NO_FATAL_FAILURE(ChooseMenuItem("end"));
  ASSERT_NE(session_.Question(), nullptr);
  WindowWidget& question = *desktop_.WindowOf(*session_.Question());
  ASSERT_NO_FATAL_FAILURE(ExpectOnScreenWithTheKeyboard(question));
  EXPECT_TRUE(WaitFor([] { return FocusName() == QLatin1String("Command2"); }))
      << "focus on " << FocusName().toStdString();
  EXPECT_EQ(question.frameGeometry().center(), question.screen()->availableGeometry().center());
  ASSERT_NO_FATAL_FAILURE(
      ShootAndProbe(question, QStringLiteral("end_question.png"),
                    {{"question background", "", {6, 6}, qRgb(192, 192, 255)},
                     {"yes button face", "Command1", {8, 8}, qRgb(255, 192, 128)}}));
}

// The hub after five tickets, with their points in the results boxes: the
// picture software centres show, the window centred on a transparent 16:9
// canvas (docs/screenshots/hub_points.png is a copy).
TEST_F(ScreenshotTest, HubWithPoints) {
  ASSERT_NO_FATAL_FAILURE(ShowGrid());
  PlayAtAPlayersPace();
  const std::array<std::array<bool, 3>, 5> answers = {{{true, true, true},
                                                       {true, false, true},
                                                       {false, false, false},
                                                       {false, true, false},
                                                       {true, true, true}}};
  for (int k = 1; k <= 5; ++k) ASSERT_NO_FATAL_FAILURE(PlayTicket(k, answers[k - 1]));
  // Within a second the hub's timers copy the points into the boxes.
  Advance(1000);
  ASSERT_NO_FATAL_FAILURE(ExpectOnScreenWithTheKeyboard(Hub()));
  const Form1& hub = session_.Hub();
  std::string boxes;
  for (int k = 1; k <= 6; ++k) boxes += hub.At(hub.Id(kHubResults[k - 1].box)).text + " ";
  ASSERT_EQ(boxes + hub.At(hub.Id("Text19")).text, "3 2 0 1 3 0 9");
  ASSERT_NO_FATAL_FAILURE(ShootAndProbe(
      Hub(), QStringLiteral("hub_window_points.png"),
      {{"taken ticket button face", HubTicketButton(5), {8, 12}, qRgb(255, 0, 0)},
       {"untaken ticket button face", HubTicketButton(6), {8, 12}, qRgb(128, 255, 128)}}));

  // The smallest 16:9 canvas with a margin of 15 pixels around the window.
  const QImage window(QStringLiteral(QUIZ_SCREENSHOT_DIR "/hub_window_points.png"));
  const int margin = 15;
  const int unit =
      std::max((window.width() + 2 * margin + 15) / 16, (window.height() + 2 * margin + 8) / 9);
  QImage canvas(16 * unit, 9 * unit, QImage::Format_ARGB32);
  canvas.fill(Qt::transparent);
  QPainter(&canvas).drawImage((canvas.width() - window.width()) / 2,
                              (canvas.height() - window.height()) / 2, window);
  EXPECT_TRUE(canvas.save(QStringLiteral(QUIZ_SCREENSHOT_DIR "/hub_points.png")));
}

// Ticket 1 closed unanswered, the others all correct, at a player's pace.
TEST_F(ScreenshotTest, FinalView) {
  ASSERT_NO_FATAL_FAILURE(LeaveTicket1());
  PlayAtAPlayersPace();
  for (int k = 2; k <= 13; ++k) ASSERT_NO_FATAL_FAILURE(PlayTicket(k, {true, true, true}));
  // Within a second the watcher turns the hub final and Timer21 writes the
  // total.
  Advance(1000);
  const Form1& hub = session_.Hub();
  ASSERT_TRUE(hub.Visible(hub.Id("Command99")));
  ASSERT_EQ(hub.At(hub.Id("Label23")).caption, "36");
  // The keyboard lands on "ВЫХОД", the only button left.
  EXPECT_TRUE(WaitFor([] { return FocusName() == QLatin1String("Command99"); }))
      << "focus on " << FocusName().toStdString();
  ASSERT_NO_FATAL_FAILURE(
      ShootAndProbe(Hub(), QStringLiteral("hub_final.png"),
                    {{"Frame2 fill", "Frame2", {10, 10}, qRgb(255, 192, 128)},
                     {"exit button face", "Command99", {8, 8}, qRgb(128, 128, 255)}}));
}

}  // namespace
}  // namespace quiz::ui::testing
