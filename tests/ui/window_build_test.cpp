// The windows the generic builder makes: size, placement, stacking and
// timers.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include "core/hub_layout.h"
#include "tests/ui/ui_harness.h"
#include "ui/units.h"

namespace quiz::ui::testing {
namespace {

void ExpectCentred(const QWidget& window) {
  const QPoint screen_centre = QGuiApplication::primaryScreen()->availableGeometry().center();
  const QPoint offset = window.window()->frameGeometry().center() - screen_centre;
  EXPECT_LE(offset.manhattanLength(), 2) << window.objectName().toStdString() << " is off by ("
                                         << offset.x() << ", " << offset.y() << ")";
}

using WindowBuildTest = QuizTest;

TEST_F(WindowBuildTest, HubIsItsClientAreaUnderTheMenuBarCentredAndFrameless) {
  session_.Start();
  WindowWidget* hub = desktop_.WindowOf(session_.Hub());
  const auto* bar = hub->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  const int bar_height = bar->height();
  EXPECT_GT(bar_height, 0);
  EXPECT_EQ(hub->Client()->geometry(), QRect(0, bar_height, 1018, 716));
  EXPECT_EQ(hub->size(), QSize(1018, 716 + bar_height));
  EXPECT_EQ(hub->window()->size(), hub->size());
  EXPECT_TRUE(hub->window()->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(hub->window()->windowType(), Qt::Tool);
  ExpectCentred(*hub);

  const QList<QAction*> menus = bar->actions();
  ASSERT_EQ(menus.size(), 1);
  // Alt+М opens it; the mark is not drawn.
  EXPECT_EQ(menus[0]->text(), QStringLiteral("&Меню"));
  QStringList items;
  for (const QAction* item : menus[0]->menu()->actions()) items << item->text();
  EXPECT_EQ(items, QStringList({QStringLiteral("Выход"), QStringLiteral("О программе")}));
}

TEST_F(WindowBuildTest, TicketWindowHasTheLayoutSizeAndIsCentred) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, HubTicketButton(1)));
  QWidget* ticket = TopLevel(TicketWindowName(1));
  ASSERT_NE(ticket, nullptr);
  EXPECT_EQ(ticket->findChild<QMenuBar*>(), nullptr);
  EXPECT_EQ(ticket->size(), QSize(1024, 768));
  EXPECT_EQ(ticket->window()->size(), ticket->size());
  EXPECT_EQ(ticket->window()->windowType(), Qt::Tool);
  ExpectCentred(*ticket);
}

// The widget found at the middle of an element's layout rectangle is that
// element: children sit relative to their frame, and buttons and text boxes
// lie above the labels and the rectangle.
class StackingTest : public QuizTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(StackingTest, ElementIsOnTopAtItsOwnPlace) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  const WindowModel& hub = session_.Hub();
  const Element& element = hub.At(hub.Id(GetParam()));
  QPoint centre = PixelRect(element.layout.rect).center();
  if (element.container >= 0) centre += PixelRect(hub.At(element.container).layout.rect).topLeft();
  const QWidget* found = desktop_.WindowOf(hub)->Client()->childAt(centre);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->objectName().toStdString(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(HubGrid, StackingTest,
                         ::testing::Values("Command2", "Command7", "Command16", "Label2", "Label4",
                                           "Text1", "Text13", "Label22", "Text19"),
                         [](const ::testing::TestParamInfo<std::string_view>& instance) {
                           return std::string(instance.param);
                         });

// A label row after a button that it overlaps: row order alone would put
// the label on top.
class OverlapWindow : public RowsWindow {
 public:
  OverlapWindow()
      : RowsWindow({.name = "FormO", .client_width = 3000, .client_height = 3000},
                   {{.name = "Button", .kind = Kind::kButton, .rect = {0, 0, 1500, 1500}},
                    {.name = "Label", .kind = Kind::kLabel, .rect = {750, 750, 1500, 1500}}}) {}
};

TEST(StackingOrderTest, ALaterLabelLiesBelowTheButtonItOverlaps) {
  OverlapWindow model;
  NoInput input;
  const WindowWidget window(model, input);
  const QPoint overlap = PixelRect({1000, 1000, 0, 0}).topLeft();
  const QWidget* found = window.Client()->childAt(overlap);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->objectName().toStdString(), "Button");
}

// The one widget test on the monotonic clock, as the program runs: the
// desktop's timer alone moves the session on.
TEST(RealTimeDesktopTest, TheHubTicksWhileHiddenOnTheDesktopsOnePreciseTimer) {
  Session session;
  const WidgetDesktop desktop(session, {});
  const WindowWidget* window = desktop.WindowOf(session.Hub());
  EXPECT_TRUE(window->findChildren<QTimer*>().isEmpty());
  EXPECT_EQ(desktop.Timer().timerType(), Qt::PreciseTimer);
  EXPECT_TRUE(desktop.Timer().isActive());
  // Not started: the hub is hidden, and Timer3 still fills in ticket 1's row.
  ASSERT_FALSE(window->isVisible());
  const auto* text1 = window->findChild<QLineEdit*>(QStringLiteral("Text1"));
  EXPECT_TRUE(WaitFor([&] { return text1->text() == QLatin1String("0"); }));
}

}  // namespace
}  // namespace quiz::ui::testing
