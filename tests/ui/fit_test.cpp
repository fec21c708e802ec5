// Every question and answer of the built-in tickets fits its widget, laid
// out as the widget lays it out: the font it resolved, word wrap, and the
// line breaks of the text.

#include <QFontMetrics>
#include <QLabel>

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
  const TicketContent& ticket = Ticket(k);
  ASSERT_NO_FATAL_FAILURE(OpenTicket(k));
  QWidget* window = TopLevel(TicketWindowName(k));
  ASSERT_NE(window, nullptr);

  for (std::size_t q = 0; q < 3; ++q) {
    const QuestionContent& question = ticket.questions[q];
    const auto* label = window->findChild<QLabel*>(ToQString(question.label));
    ASSERT_NE(label, nullptr) << question.label;
    ASSERT_EQ(label->text(), DisplayText(question.text));
    const QRect room = label->contentsRect();
    const QRect used =
        TextExtent(label->font(), room, static_cast<int>(label->alignment()) | Qt::TextWordWrap,
                   label->text());
    EXPECT_LE(used.height(), room.height())
        << "question " << k << "." << q + 1 << " (" << used.height() << " px in " << room.height()
        << " px): " << question.text;
    EXPECT_LE(used.width(), room.width())
        << "question " << k << "." << q + 1 << " has a word wider than its label";

    for (const AnswerContent& answer : question.answers) {
      const auto* button = window->findChild<CaptionButton*>(ToQString(answer.button));
      ASSERT_NE(button, nullptr) << answer.button;
      ASSERT_EQ(button->text(), DisplayText(answer.caption));
      const QRect inner = button->CaptionRect();
      const QRect caption =
          TextExtent(button->font(), inner, CaptionButton::kCaptionFlags, button->text());
      EXPECT_LE(caption.height(), inner.height())
          << "answer " << k << "." << q + 1 << " " << answer.button << " (" << caption.height()
          << " px in " << inner.height() << " px): " << answer.caption;
      EXPECT_LE(caption.width(), inner.width())
          << "answer " << k << "." << q + 1 << " " << answer.button << " has a word too wide";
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
