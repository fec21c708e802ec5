// What a screen reader gets from the windows, through Qt's accessibility
// interface: names, roles, values and descriptions.

#include "ui/accessibility.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>

#include "core/hub_layout.h"
#include "tests/ui/ui_harness.h"
#include "ui/reader_notice.h"
#include "ui/units.h"

namespace quiz::ui::testing {
namespace {

struct ReaderCase {
  const char* name;
  int ticket;                // 0: the hub in its ticket grid
  std::string_view element;  // empty: the window itself
  QAccessible::Role role;
  const char* reads;            // the accessible name; nullptr: the element's caption
  // An empty string is checked as well: the row for Text19 expects an empty value.
  const char* value = nullptr;  // nullptr: not checked
  const char* before = "";      // read before the caption
};

class ScreenReaderTest : public QuizTest, public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(ScreenReaderTest, ElementHasItsNameRoleAndValue) {
  const ReaderCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  std::string_view window_name = kHubWindow.name;
  if (c.ticket != 0) {
    ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, HubTicketButton(c.ticket)));
    window_name = TicketWindowName(c.ticket);
  }
  QWidget* window = TopLevel(window_name);
  ASSERT_NE(window, nullptr);
  // The window is what a reader meets as the window: the host that shows it.
  QWidget* widget =
      c.element.empty() ? window->window() : window->findChild<QWidget*>(ToQString(c.element));
  ASSERT_NE(widget, nullptr);
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(widget);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->role(), c.role);
  QString want = QString::fromUtf8(c.reads);
  if (c.reads == nullptr) {
    const WindowModel& model =
        c.ticket == 0 ? static_cast<const WindowModel&>(session_.Hub()) : *session_.Ticket();
    want = QString::fromUtf8(c.before) + DisplayText(model.At(model.Id(c.element)).caption);
  }
  EXPECT_FALSE(want.isEmpty());
  EXPECT_EQ(reader->text(QAccessible::Name), want);
  // The results boxes got their first text with the first second's tick, as
  // the grid came up.
  if (c.value != nullptr) {
    EXPECT_EQ(reader->text(QAccessible::Value), QString::fromUtf8(c.value));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Elements, ScreenReaderTest,
    ::testing::Values(
        ReaderCase{"HubWindow", 0, "", QAccessible::Window,
                   "Тест-викторина по\u00A0роману «Велдран»"},
        ReaderCase{"Ticket4Window", 4, "", QAccessible::Window, "Билет 4"},
        ReaderCase{"Ticket13Window", 13, "", QAccessible::Window, "Билет 13"},
        ReaderCase{"HubTicketButton", 0, "Command15", QAccessible::Button, "Билет 2"},
        ReaderCase{"HubTicketButton13", 0, "Command7", QAccessible::Button, "Билет 13"},
        ReaderCase{"HubTotalBeforeAnyTicket", 0, "Label23", QAccessible::StaticText,
                   "Окончательный результат: 0 из 39"},
        ReaderCase{"HubResultsBox1", 0, "Text1", QAccessible::EditableText, "Билет 1", "0"},
        ReaderCase{"HubResultsBox13", 0, "Text13", QAccessible::EditableText, "Билет 13", "0"},
        ReaderCase{"Ticket1Title", 1, "Label1", QAccessible::StaticText, "Билет 1"},
        ReaderCase{"Ticket1Question", 1, "Label2", QAccessible::StaticText, nullptr, nullptr,
                   "Вопрос 1 из 3. "},
        ReaderCase{"Ticket1Answer", 1, "Command2", QAccessible::Button, nullptr}),
    [](const ::testing::TestParamInfo<ReaderCase>& instance) { return instance.param.name; });

using TotalBoxTest = QuizTest;

// The total box stays empty until a ticket is taken; named by a blank until
// then, a reader's review of the hub does not read "Итого:" twice, once from
// the label and once as the empty box's name.
TEST_F(TotalBoxTest, IsNamedByItsLabelOnceItShowsATotal) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  const auto box = [] {
    QWidget* hub = TopLevel(kHubWindow.name);
    QWidget* widget = hub != nullptr ? hub->findChild<QWidget*>(QStringLiteral("Text19")) : nullptr;
    return widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
  };
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->text(QAccessible::Value), QString());
  EXPECT_EQ(box()->text(QAccessible::Name), QStringLiteral(" "));
  ASSERT_NO_FATAL_FAILURE(PlayTicket(1, {true, false, false}));
  Advance(1000);
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->text(QAccessible::Value), QStringLiteral("1"));
  EXPECT_EQ(box()->text(QAccessible::Name), QStringLiteral("Итого:"));
}

// A caption with its line breaks, and the text that a screen reader should speak for it.
struct SpokenCase {
  const char* name;
  const char* caption;
  const char* spoken;
};

class SpokenTextTest : public ::testing::TestWithParam<SpokenCase> {};

// A break after punctuation becomes a space, and any other break becomes a full stop and a space,
// so "Первая строка\r\nвторая" is spoken as "Первая строка. вторая".
TEST_P(SpokenTextTest, LineBreaksArePauses) {
  EXPECT_EQ(SpokenText(GetParam().caption), QString::fromUtf8(GetParam().spoken));
}

// The harder cases: several breaks in a row make one pause, a full stop inside a closing quote
// counts as punctuation, a carriage return alone is a break, and spaces around a break are
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Captions, SpokenTextTest,
    ::testing::Values(
        SpokenCase{"OneLine", "Кто это сделал?", "Кто это сделал?"},
        SpokenCase{"BreakAfterColon", "Роман кончается так:\r\n\"Река\"",
                   "Роман кончается так: \"Река\""},
        SpokenCase{"BreakWithoutPunctuation", "Первая строка\r\nвторая", "Первая строка. вторая"},
        SpokenCase{"BlankLineIsOnePause", "Викторина\r\n\r\nРазработка", "Викторина. Разработка"},
        SpokenCase{"QuoteAfterFullStop", "Он сказал: \"Да.\"\r\nПотом", "Он сказал: \"Да.\" Потом"},
        SpokenCase{"LoneCarriageReturn", "Один\rдва", "Один. два"},
        SpokenCase{"SpacesAroundTheBreak", "Один \r\n два", "Один. два"}),
    [](const ::testing::TestParamInfo<SpokenCase>& instance) { return instance.param.name; });

// A window of its own whose elements read through labels that change; the
// test writes to it directly.
class ReadingWindow : public RowsWindow {
 public:
  using WindowModel::Disable;
  using WindowModel::Enable;
  using WindowModel::SetCaption;

  ReadingWindow()
      : RowsWindow({.name = "Reading", .client_width = 3000, .client_height = 3000},
                   {{.name = "Question", .caption = "Вопрос\r\nпродолжение"},
                    {.name = "Answer",
                     .kind = Kind::kButton,
                     .caption = "Ответ",
                     .grouped_by = "Question"},
                    {.name = "Row", .caption = "Билет 7"},
                    {.name = "Ticket",
                     .kind = Kind::kButton,
                     .caption = "7",
                     .labelled_by = "Row",
                     .disabled_reading = "пройден"},
                    {.name = "Total", .spoken = "Итог: {} из 3", .spoken_blank = "0"},
                    {.name = "Exit",
                     .kind = Kind::kButton,
                     .caption = "Выход",
                     .described_by = "Total"}}) {}
};

class ReadingTest : public ::testing::Test {
 protected:
  QAccessibleInterface* Reader(std::string_view element) {
    return QAccessible::queryAccessibleInterface(window.findChild<QWidget*>(ToQString(element)));
  }
  // toStdString gives UTF-8, which lets the tests compare with plain string literals.
  std::string Name(std::string_view element) {
    return Reader(element)->text(QAccessible::Name).toStdString();
  }
  std::string Description(std::string_view element) {
    return Reader(element)->text(QAccessible::Description).toStdString();
  }
  ElementId Id(std::string_view element) const { return model.Id(element); }

  ReadingWindow model;
  NoInput input;
  // Declared last, so the widget is built after the model and input it is given and destroyed
  // before them.
  WindowWidget window{model, input};
};

TEST_F(ReadingTest, NamesAndDescriptionsFollowTheLabelsAndTheEnabledState) {
  // An answer reads as its caption and its place, inside a form that its
  // question names.
  EXPECT_EQ(Name("Answer"), "Ответ");
  EXPECT_EQ(Description("Answer"), "вариант 1 из 1");
  QAccessibleInterface* group = Reader("Answer")->parent();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->role(), QAccessible::Form);
  EXPECT_EQ(group->text(QAccessible::Name).toStdString(), "Вопрос. продолжение");
  EXPECT_EQ(Name("Ticket"), "Билет 7");
  EXPECT_EQ(Description("Ticket"), "");
  EXPECT_EQ(Name("Total"), "Итог: 0 из 3");
  EXPECT_EQ(Description("Exit"), "Итог: 0 из 3");

  model.SetCaption(Id("Question"), "Другой вопрос");
  model.SetCaption(Id("Row"), "Билет 8");
  model.SetCaption(Id("Total"), "2");
  EXPECT_EQ(group->text(QAccessible::Name).toStdString(), "Другой вопрос");
  EXPECT_EQ(Name("Ticket"), "Билет 8");
  EXPECT_EQ(Name("Total"), "Итог: 2 из 3");
  EXPECT_EQ(Description("Exit"), "Итог: 2 из 3");

  model.Disable(Id("Ticket"));
  EXPECT_EQ(Name("Ticket"), "Билет 8 пройден");
  EXPECT_TRUE(Reader("Ticket")->state().disabled);
  model.Enable(Id("Ticket"));
  EXPECT_EQ(Name("Ticket"), "Билет 8");

  // What is drawn stays the caption.
  EXPECT_EQ(qobject_cast<CaptionButton*>(window.findChild<QWidget*>("Ticket"))->text(), "7");
  EXPECT_EQ(window.findChild<QLabel*>("Total")->text(), "2");
}

using ReaderArrivalTest = QuizTest;

// The bridge to a reader comes up after the hub first shows, sooner or later
// with the machine's load: the credits said as they showed reached no one,
// and are said again when it comes up while they still show.
TEST_F(ReaderArrivalTest, WhatTheWindowSaidBeforeAReaderConnectedIsSaidAgainThen) {
  ASSERT_FALSE(QAccessible::isActive()) << "the test needs a bridge that is not up";
  session_.Start();
  auto* notice = TopLevel(kHubWindow.name)->findChild<ReaderNotice*>();
  ASSERT_NE(notice, nullptr);
  ASSERT_TRUE(WaitFor([&] { return notice->accessibleName().contains("Разработка"); }));
  ASSERT_TRUE(WaitFor([&] { return !notice->isVisible(); }));

  QAccessible::setActive(true);
  EXPECT_TRUE(notice->isVisible() && notice->accessibleName().contains("Разработка"))
      << "said " << notice->accessibleName().toStdString();
  QAccessible::setActive(false);
  QCoreApplication::sendPostedEvents();
}

}  // namespace
}  // namespace quiz::ui::testing
