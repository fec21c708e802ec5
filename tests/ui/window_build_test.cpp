// The windows the generic builder makes: size, placement, stacking, timers
// and what screen readers get.

#include <QAccessible>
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
  const QPoint offset = window.frameGeometry().center() - screen_centre;
  EXPECT_LE(offset.manhattanLength(), 2) << window.objectName().toStdString() << " is off by ("
                                         << offset.x() << ", " << offset.y() << ")";
}

using WindowBuildTest = QuizTest;

TEST_F(WindowBuildTest, HubIsItsClientAreaUnderTheMenuBarCentredAndFrameless) {
  session_.Start();
  ScreenWindow* hub = desktop_.WindowOf(session_.Hub());
  const auto* bar = hub->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  const int bar_height = bar->height();
  EXPECT_GT(bar_height, 0);
  EXPECT_EQ(hub->Client()->geometry(), QRect(0, bar_height, 1018, 716));
  EXPECT_EQ(hub->size(), QSize(1018, 716 + bar_height));
  EXPECT_TRUE(hub->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(hub->windowType(), Qt::Tool);
  ExpectCentred(*hub);

  const QList<QAction*> menus = bar->actions();
  ASSERT_EQ(menus.size(), 1);
  EXPECT_EQ(menus[0]->text(), QStringLiteral("Меню"));
  QStringList items;
  for (const QAction* item : menus[0]->menu()->actions()) items << item->text();
  EXPECT_EQ(items, QStringList({QStringLiteral("Выход"), QStringLiteral("О программе")}));
}

TEST_F(WindowBuildTest, TicketWindowHasTheLayoutSizeAndIsCentred) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, kTicketButtonOfTicket[0]));
  QWidget* ticket = TopLevel(TicketWindowName(1));
  ASSERT_NE(ticket, nullptr);
  EXPECT_EQ(ticket->findChild<QMenuBar*>(), nullptr);
  EXPECT_EQ(ticket->size(), QSize(1024, 768));
  EXPECT_EQ(ticket->windowType(), Qt::Tool);
  ExpectCentred(*ticket);
}

// The widget found at the middle of an element's layout rectangle is that
// element: children sit relative to their frame, and buttons and text boxes
// lie above the labels and the rectangle.
class StackingTest : public QuizTest, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(StackingTest, ElementIsOnTopAtItsOwnPlace) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  const Screen& hub = session_.Hub();
  const Element& element = hub.At(hub.Find(GetParam()));
  QPoint centre = PixelRect(element.layout.rect).center();
  if (element.container >= 0) centre += PixelRect(hub.At(element.container).layout.rect).topLeft();
  const QWidget* found = desktop_.WindowOf(hub)->Client()->childAt(centre);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->objectName().toStdString(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(HubGrid, StackingTest,
                         ::testing::Values("Command2", "Command7", "Command16", "Label2", "Label4",
                                           "Text1", "Text13", "Label22", "Text19"),
                         [](const ::testing::TestParamInfo<std::string_view>& info) {
                           return std::string(info.param);
                         });

TEST_F(WindowBuildTest, EveryModelTimerIsAPreciseQTimerThatRunsWhileHidden) {
  const Screen& hub = session_.Hub();
  const ScreenWindow* window = desktop_.WindowOf(hub);
  for (ElementId id = 1; id < hub.Count(); ++id) {
    const ElementLayout& row = hub.At(id).layout;
    if (row.kind != Kind::kTimer) continue;
    const auto* timer = window->findChild<QTimer*>(ToQString(row.name));
    ASSERT_NE(timer, nullptr) << row.name;
    EXPECT_EQ(timer->timerType(), Qt::PreciseTimer) << row.name;
    EXPECT_EQ(timer->interval(), std::max(1, row.interval)) << row.name;
    EXPECT_EQ(timer->isActive(), row.enabled) << row.name;
  }
  // Not started: the hub is hidden, and Timer3 still fills in ticket 1's row.
  ASSERT_FALSE(window->isVisible());
  const auto* text1 = window->findChild<QLineEdit*>(QStringLiteral("Text1"));
  EXPECT_TRUE(WaitFor([&] { return text1->text() == QLatin1String("0"); }));
}

struct ReaderCase {
  int ticket;                // 0: the hub in its ticket grid
  std::string_view element;  // empty: the window itself
};

class ScreenReaderTest : public QuizTest, public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(ScreenReaderTest, ElementExposesItsCaption) {
  const ReaderCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  const Screen* screen = &session_.Hub();
  if (c.ticket != 0) {
    ASSERT_NO_FATAL_FAILURE(
        Click(kHubWindow.name, kTicketButtonOfTicket[static_cast<std::size_t>(c.ticket - 1)]));
    screen = session_.Ticket();
  }
  const ScreenWindow* window = desktop_.WindowOf(*screen);
  QObject* widget = c.element.empty() ? const_cast<ScreenWindow*>(window)
                                      : window->findChild<QWidget*>(ToQString(c.element));
  ASSERT_NE(widget, nullptr);
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(widget);
  ASSERT_NE(reader, nullptr);
  QString want;
  if (c.element.empty()) {
    want = screen->Window().title.empty() ? QApplication::applicationDisplayName()
                                          : ToQString(screen->Window().title);
  } else {
    const Element& element = screen->At(screen->Find(c.element));
    want = DisplayText(element.layout.kind == Kind::kTextBox ? element.text : element.caption);
  }
  EXPECT_FALSE(want.isEmpty());
  EXPECT_EQ(reader->text(QAccessible::Name), want);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScreenReaderTest,
    ::testing::Values(ReaderCase{0, ""}, ReaderCase{4, ""}, ReaderCase{0, "Command15"},
                      ReaderCase{0, "Label3"}, ReaderCase{1, "Label2"}, ReaderCase{1, "Command2"},
                      ReaderCase{1, "Label1"}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) {
      const ReaderCase& c = info.param;
      return (c.ticket == 0 ? std::string("Hub") : "Ticket" + std::to_string(c.ticket)) +
             (c.element.empty() ? std::string("Window") : std::string(c.element));
    });

}  // namespace
}  // namespace quiz::ui::testing
