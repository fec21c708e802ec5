// What a screen reader gets from the windows, through Qt's accessibility
// interface: names, roles and values.

#include <QAccessible>

#include "core/hub_layout.h"
#include "tests/ui/ui_harness.h"
#include "ui/units.h"

namespace quiz::ui::testing {
namespace {

struct ReaderCase {
  const char* name;
  int ticket;                // 0: the hub in its ticket grid
  std::string_view element;  // empty: the window itself
  QAccessible::Role role;
  const char* reads;  // the accessible name; nullptr: the element's caption
  const char* value = nullptr;  // nullptr: not checked
};

class ScreenReaderTest : public QuizTest, public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(ScreenReaderTest, ElementHasItsNameRoleAndValue) {
  const ReaderCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  std::string_view window_name = kHubWindow.name;
  if (c.ticket != 0) {
    ASSERT_NO_FATAL_FAILURE(
        Click(kHubWindow.name, kTicketButtonOfTicket[static_cast<std::size_t>(c.ticket - 1)]));
    window_name = TicketWindowName(c.ticket);
  }
  QWidget* window = TopLevel(window_name);
  ASSERT_NE(window, nullptr);
  QWidget* widget =
      c.element.empty() ? window : window->findChild<QWidget*>(ToQString(c.element));
  ASSERT_NE(widget, nullptr);
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(widget);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->role(), c.role);
  QString want = QString::fromUtf8(c.reads);
  if (c.reads == nullptr) {
    const Screen& screen = c.ticket == 0 ? static_cast<const Screen&>(session_.Hub())
                                         : *session_.Ticket();
    want = DisplayText(screen.At(screen.Find(c.element)).caption);
  }
  EXPECT_FALSE(want.isEmpty());
  EXPECT_EQ(reader->text(QAccessible::Name), want);
  if (c.value != nullptr) {
    // The results boxes get their first text with the first second's tick.
    EXPECT_TRUE(WaitFor([&] { return reader->text(QAccessible::Value) == QString::fromUtf8(c.value); }))
        << "value " << reader->text(QAccessible::Value).toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Elements, ScreenReaderTest,
    ::testing::Values(
        ReaderCase{"HubWindow", 0, "", QAccessible::Window, "Тест-Викторина по роману Велдран"},
        ReaderCase{"Ticket4Window", 4, "", QAccessible::Window, "Билет 4"},
        ReaderCase{"Ticket13Window", 13, "", QAccessible::Window, "Билет 13"},
        ReaderCase{"HubTicketButton", 0, "Command15", QAccessible::Button, "2"},
        ReaderCase{"HubResultsBox1", 0, "Text1", QAccessible::EditableText, "Билет 1", "0"},
        ReaderCase{"HubResultsBox13", 0, "Text13", QAccessible::EditableText, "Билет 13", "0"},
        ReaderCase{"HubTotalBox", 0, "Text19", QAccessible::EditableText, "Итого:", ""},
        ReaderCase{"Ticket1Title", 1, "Label1", QAccessible::StaticText, "Билет 1"},
        ReaderCase{"Ticket1Question", 1, "Label2", QAccessible::StaticText, nullptr},
        ReaderCase{"Ticket1Answer", 1, "Command2", QAccessible::Button, nullptr}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quiz::ui::testing
