// The windows under a real window manager: off the task bar and the pager,
// without a border, offering no minimising, and Alt+F4 pressed twice (once
// on a ticket, once on the hub that comes back) leaves the run going. And,
// with or without a window manager, the hub comes back from each ticket
// where it first stood.

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <optional>
#include <string>

#include "core/hub_layout.h"
#include "tests/ui/ui_harness.h"

namespace quiz::ui::testing {
namespace {

QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(10000)) return {};
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

bool WindowManagerRuns() {
  return Run(QStringLiteral("xprop"),
             {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
      .contains(QLatin1String("window id"));
}

QString WindowState(const QWidget& window) {
  return Run(QStringLiteral("xprop"),
             {QStringLiteral("-id"), QString::number(window.window()->winId()),
              QStringLiteral("_NET_WM_STATE")});
}

// The frame the manager has put around the window, as it announces it on
// the window (left, right, top, bottom); empty until it has.
QString FrameExtents(const QWidget& window) {
  const QString said = Run(QStringLiteral("xprop"),
                           {QStringLiteral("-id"), QString::number(window.window()->winId()),
                            QStringLiteral("_NET_FRAME_EXTENTS")});
  const qsizetype equals = said.indexOf(QLatin1String(" = "));
  return equals < 0 ? QString() : said.mid(equals + 3).trimmed();
}

// The window's Motif hints offer only closing: the functions are given, and
// neither "all" nor minimising is among them.
void ExpectNoMinimisingOffered(const QWidget& window) {
  const QString hints = Run(QStringLiteral("xprop"),
                            {QStringLiteral("-id"), QString::number(window.window()->winId()),
                             QStringLiteral("_MOTIF_WM_HINTS")});
  const QStringList fields = hints.section(QLatin1Char('='), 1).split(QLatin1Char(','));
  ASSERT_GE(fields.size(), 2) << window.objectName().toStdString() << ": " << hints.toStdString();
  bool read = false;
  const unsigned flags = fields[0].trimmed().toUInt(&read, 16);
  const unsigned functions = fields[1].trimmed().toUInt(&read, 16);
  constexpr unsigned kFunctionsGiven = 1, kAll = 1, kMinimise = 8;
  EXPECT_TRUE(read && (flags & kFunctionsGiven) != 0 && (functions & (kAll | kMinimise)) == 0)
      << window.objectName().toStdString() << ": " << hints.toStdString();
}

// The state the manager keeps on the mapped window, and no frame around it.
void ExpectOffTheTaskBarAndBorderless(const QWidget& window) {
  ExpectNoMinimisingOffered(window);
  const std::string name = window.objectName().toStdString();
  EXPECT_TRUE(WaitFor([&] { return WindowState(window).contains("_NET_WM_STATE_SKIP_TASKBAR"); }))
      << name << ": " << WindowState(window).toStdString();
  EXPECT_TRUE(WindowState(window).contains(QLatin1String("_NET_WM_STATE_SKIP_PAGER")))
      << name << ": " << WindowState(window).toStdString();
  // The manager's own word on the frame it made, once it has made it. Qt's
  // frameGeometry() is no witness: Qt may read the frame while the manager
  // is still building it (a 1 x 1 window around the client) and keep that
  // until the window next moves.
  EXPECT_TRUE(WaitFor([&] { return !FrameExtents(window).isEmpty(); }))
      << name << ": the window manager gave no frame extents";
  EXPECT_EQ(FrameExtents(window).toStdString(), "0, 0, 0, 0") << name << " has a border";
}

// The window manager's own idea of the active window, which is the one its
// Alt+F4 closes: Qt may call a window active a little before it.
bool ManagerActivated(const QWidget& window) {
  const QString active =
      Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
  return active.trimmed().endsWith(QStringLiteral("# 0x%1").arg(window.window()->winId(), 0, 16));
}

// Counts the close requests that reach a window, whatever becomes of them.
class CloseRequests : public QObject {
 public:
  explicit CloseRequests(QWidget& window) { window.installEventFilter(this); }
  int count() const { return count_; }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Close) ++count_;
    return false;
  }

 private:
  int count_ = 0;
};

// Under load (the whole suite runs at once, twice over) the manager may take
// more than Qt's default 5 s to map and activate a window.
constexpr int kActivation = 15000;

QString ActiveWindow() {
  return Run(QStringLiteral("xprop"),
             {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")})
      .trimmed();
}

// Alt+F4 as the user presses it on a window, once the manager has made it
// active: through the X server to the window manager, which sends the
// window a close request. A loaded machine may lose a synthetic key press
// before the manager sees it, so a press that brought no request within a
// while is pressed again, as a user would.
void PressAltF4On(QWidget& window) {
  ASSERT_TRUE(WaitFor([&] { return ManagerActivated(window); }, kActivation));
  // The manager asks the native window that shows it.
  const CloseRequests requests(*window.window());
  for (int attempt = 0; attempt < 3; ++attempt) {
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")});
    if (WaitFor([&] { return requests.count() > 0; }, 3000)) return;
  }
  FAIL() << "no close request reached " << window.objectName().toStdString()
         << "; active: " << ActiveWindow().toStdString();
}

class WindowManagerTest : public QuizTest {
 protected:
  void SetUp() override {
    QuizTest::SetUp();
    if (!WindowManagerRuns()) GTEST_SKIP() << "no window manager on this display";
  }
};

TEST_F(WindowManagerTest, WindowsStayOffTheTaskBarAndAltF4TwiceKeepsTheRun) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  QWidget* hub = TopLevel(kHubWindow.name);
  ASSERT_TRUE(QTest::qWaitForWindowActive(hub, kActivation));
  ExpectOffTheTaskBarAndBorderless(*hub);

  ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, HubTicketButton(1)));
  QWidget* ticket = TopLevel(TicketWindowName(1));
  ASSERT_NE(ticket, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(ticket, kActivation));
  ExpectOffTheTaskBarAndBorderless(*ticket);

  ASSERT_NO_FATAL_FAILURE(PressAltF4On(*ticket));
  ASSERT_TRUE(WaitFor([&] { return session_.Ticket() == nullptr; })) << "Alt+F4 kept the ticket";
  ASSERT_TRUE(QTest::qWaitForWindowActive(hub, kActivation));
  // The hub came back in a new native window: the hints are on it again.
  ExpectOffTheTaskBarAndBorderless(*hub);

  ASSERT_NO_FATAL_FAILURE(PressAltF4On(*hub));
  // The request has been handled; what it posted runs now.
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(session_.Ended());
  EXPECT_TRUE(hub->isVisible());
}

// Where the window stands on the screen, as the X server has it once the
// window is mapped (a manager places a window before it maps it); nullopt
// while it is not.
std::optional<QPoint> PlaceOnScreen(const QWidget& window) {
  const QString info = Run(QStringLiteral("xwininfo"),
                           {QStringLiteral("-id"), QString::number(window.window()->winId())});
  if (!info.contains(QLatin1String("Map State: IsViewable"))) return std::nullopt;
  const QRegularExpression x(QStringLiteral("Absolute upper-left X:\\s*(-?\\d+)"));
  const QRegularExpression y(QStringLiteral("Absolute upper-left Y:\\s*(-?\\d+)"));
  const QRegularExpressionMatch mx = x.match(info);
  const QRegularExpressionMatch my = y.match(info);
  if (!mx.hasMatch() || !my.hasMatch()) return std::nullopt;
  return QPoint(mx.captured(1).toInt(), my.captured(1).toInt());
}

std::string Text(const std::optional<QPoint>& place) {
  if (!place) return "not mapped";
  return std::to_string(place->x()) + "," + std::to_string(place->y());
}

// With or without a window manager.
class WindowPlaceTest : public QuizTest {};

TEST_F(WindowPlaceTest, TheHubComesBackFromEachTicketWhereItFirstStood) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  QWidget* hub = TopLevel(kHubWindow.name);
  ASSERT_NE(hub, nullptr);
  std::optional<QPoint> first;
  ASSERT_TRUE(WaitFor([&] { return (first = PlaceOnScreen(*hub)).has_value(); }, kActivation));
  const QRect screen = hub->screen()->geometry();
  EXPECT_EQ(first->x(), screen.left() + (screen.width() - hub->width()) / 2);
  EXPECT_EQ(first->y(), screen.top() + (screen.height() - hub->height()) / 2);
  for (int k = 1; k <= 3; ++k) {
    ASSERT_NO_FATAL_FAILURE(PlayTicket(k, {true, false, true}));
    hub = TopLevel(kHubWindow.name);
    ASSERT_NE(hub, nullptr);
    std::optional<QPoint> place;
    EXPECT_TRUE(WaitFor([&] { return (place = PlaceOnScreen(*hub)) == first; }, kActivation))
        << "after ticket " << k << " the hub stands at " << Text(place) << ", first at "
        << Text(first);
  }
}

}  // namespace
}  // namespace quiz::ui::testing
