// Every question and answer of the built-in tickets fits its widget, laid
// out as the widget lays it out: the font it resolved, its word wrap, and
// the line breaks of the text.

#include <QFontMetrics>
#include <QLabel>

#include "core/ticket_layout.h"
#include "tests/ui/ui_harness.h"
#include "ui/units.h"

namespace quiz::ui::testing {
namespace {

constexpr int kUnbounded = 100000;

// The space the text takes when drawn into the rectangle, growing downwards.
QRect TextExtent(const QFont& font, const QRect& rect, int flags, const QString& text) {
  return QFontMetrics(font).boundingRect(QRect(rect.left(), rect.top(), rect.width(), kUnbounded),
                                         flags, text);
}

class FitTest : public QuizTest, public ::testing::WithParamInterface<int> {};

TEST_P(FitTest, QuestionsFitTheirLabelsAndAnswersTheirButtons) {
  const int k = GetParam();
  const TicketRow& ticket = Ticket(k);
  ASSERT_NO_FATAL_FAILURE(OpenTicket(k));
  QWidget* window = TopLevel(TicketWindowName(k));
  ASSERT_NE(window, nullptr);
  // The window as built, at the scale it took on this screen.
  ExpectMirrored();

  for (std::size_t q = 0; q < kQuestionsPerTicket; ++q) {
    const QuestionTexts& words = ticket.questions[q].words;
    const std::string_view name = kQuestionLabels[q];
    const auto* label = window->findChild<QLabel*>(ToQString(name));
    ASSERT_NE(label, nullptr) << name;
    ASSERT_EQ(label->text(), DisplayText(words.text));
    const QRect room = label->contentsRect();
    const QRect used = TextExtent(
        label->font(), room,
        static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0),
        label->text());
    EXPECT_LE(used.height(), room.height())
        << "question " << k << "." << q + 1 << " (" << used.height() << " px in " << room.height()
        << " px): " << words.text;
    EXPECT_LE(used.width(), room.width())
        << "question " << k << "." << q + 1 << " has a word wider than its label";

    for (std::size_t a = 0; a < kAnswersPerQuestion; ++a) {
      const std::string_view button_name = kAnswerButtons[q][a];
      const auto* button = window->findChild<CaptionButton*>(ToQString(button_name));
      ASSERT_NE(button, nullptr) << button_name;
      ASSERT_EQ(button->text(), DisplayText(words.answers[a]));
      const QRect inner = button->CaptionRect();
      const QRect caption =
          TextExtent(button->font(), inner, CaptionButton::kCaptionFlags, button->text());
      EXPECT_LE(caption.height(), inner.height())
          << "answer " << k << "." << q + 1 << " " << button_name << " (" << caption.height()
          << " px in " << inner.height() << " px): " << words.answers[a];
      EXPECT_LE(caption.width(), inner.width())
          << "answer " << k << "." << q + 1 << " " << button_name << " has a word too wide";
    }
  }
  LeaveTicket();
}

INSTANTIATE_TEST_SUITE_P(Tickets, FitTest, ::testing::Range(1, 14),
                         [](const ::testing::TestParamInfo<int>& instance) {
                           return "Ticket" + std::to_string(instance.param);
                         });

}  // namespace
}  // namespace quiz::ui::testing
