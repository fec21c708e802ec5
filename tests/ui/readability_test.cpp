// What the player reads: the focus mark only for keyboard players, captions
// clear of it, and results boxes whose digits can be read.

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QTest>
#include <cmath>

#include "core/hub_layout.h"
#include "core/ticket_layout.h"
#include "tests/ui/ui_harness.h"
#include "ui/units.h"

namespace quiz::ui::testing {
namespace {

// Pixels on the focus frame's outline drawn in the caption colour.
int FocusMarkPixels(CaptionButton& button) {
  const QImage image = button.grab().toImage();
  const QColor ink = button.palette().color(QPalette::ButtonText);
  const QRect frame = button.FocusRect();
  int count = 0;
  for (int x = frame.left(); x <= frame.right(); ++x) {
    if (image.pixelColor(x, frame.top()) == ink) ++count;
  }
  return count;
}

CaptionButton* FocusedButton() { return qobject_cast<CaptionButton*>(QApplication::focusWidget()); }

using FocusMarkTest = QuizTest;

TEST_F(FocusMarkTest, DrawnOnlyOnceTheKeyboardHasBeenUsedThenForTheWholeRun) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, HubTicketButton(2)));
  ASSERT_TRUE(WaitFor([] {
    return FocusedButton() != nullptr &&
           FocusedButton()->window()->objectName() == QLatin1String("Form3");
  })) << "the new ticket window has no focused button";
  EXPECT_EQ(FocusMarkPixels(*FocusedButton()), 0) << "a mouse player sees the focus mark";

  QTest::keyClick(FocusedButton(), Qt::Key_Tab);
  ASSERT_NE(FocusedButton(), nullptr);
  EXPECT_GT(FocusMarkPixels(*FocusedButton()), 0) << "no focus mark after Tab";

  // Back to the mouse: the next window still shows the mark.
  for (const auto& answers : kAnswerButtons) {
    ASSERT_NO_FATAL_FAILURE(Click(TicketWindowName(2), answers[0]));
  }
  ASSERT_NO_FATAL_FAILURE(Click(TicketWindowName(2), Ticket(2).results_button));
  ASSERT_NO_FATAL_FAILURE(Click(kHubWindow.name, HubTicketButton(3)));
  ASSERT_TRUE(WaitFor([] { return FocusedButton() != nullptr; }));
  EXPECT_GT(FocusMarkPixels(*FocusedButton()), 0) << "the mark went with the window";
}

// Every button's caption, in the font it is drawn in, lies inside its
// caption rectangle, and that lies inside the focus frame.
class CaptionClearanceTest : public QuizTest, public ::testing::WithParamInterface<int> {};

TEST_P(CaptionClearanceTest, CaptionsKeepClearOfTheFocusFrame) {
  const int k = GetParam();
  QWidget* window = nullptr;
  if (k == 0) {
    session_.Start();
    window = TopLevel(kHubWindow.name);
  } else {
    ASSERT_NO_FATAL_FAILURE(OpenTicket(k));
    window = TopLevel(TicketWindowName(k));
  }
  ASSERT_NE(window, nullptr);
  const QList<CaptionButton*> buttons = window->findChildren<CaptionButton*>();
  ASSERT_FALSE(buttons.isEmpty());
  for (const CaptionButton* button : buttons) {
    const QRect room = button->CaptionRect();
    const QRect inside_frame = button->FocusRect().adjusted(1, 1, -1, -1);
    EXPECT_TRUE(inside_frame.contains(room)) << button->objectName().toStdString();
    const QRect used = QFontMetrics(button->CaptionFont())
                           .boundingRect(room, CaptionButton::kCaptionFlags, button->text());
    EXPECT_TRUE(room.contains(used))
        << button->objectName().toStdString() << " \"" << button->text().toStdString()
        << "\" takes " << used.width() << "x" << used.height() << " in " << room.width() << "x"
        << room.height();
  }
  LeaveTicket();
}

INSTANTIATE_TEST_SUITE_P(Windows, CaptionClearanceTest, ::testing::Range(0, 14),
                         [](const ::testing::TestParamInfo<int>& instance) {
                           return instance.param == 0 ? std::string("Hub")
                                                      : "Ticket" + std::to_string(instance.param);
                         });

double Luminance(const QColor& colour) {
  const auto channel = [](double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

using ResultsBoxTest = QuizTest;

// The box as drawn: its background is the colour most of its inside has,
// its text the pixel that stands out most from it.
TEST_F(ResultsBoxTest, DigitsReadAtLeastFourAndAHalfToOneAndTheBoxStaysReadOnly) {
  ASSERT_NO_FATAL_FAILURE(OpenTicketGrid());
  auto* box = qobject_cast<QLineEdit*>(Widget(kHubWindow.name, "Text1"));
  ASSERT_NE(box, nullptr);
  // Ticket 1's results timer wrote its digit at the first second, as the grid
  // came up.
  ASSERT_EQ(box->text(), QLatin1String("0"));
  EXPECT_FALSE(box->isEnabled());
  EXPECT_TRUE(box->isReadOnly());

  const QImage image = box->grab().toImage();
  QMap<QRgb, int> counts;
  for (int y = 3; y < image.height() - 3; ++y) {
    for (int x = 3; x < image.width() - 3; ++x) ++counts[image.pixel(x, y)];
  }
  QRgb background = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > counts.value(background)) background = it.key();
  }
  double best = 1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    best = std::max(best, Contrast(QColor(it.key()), QColor(background)));
  }
  std::printf("results box: text on background %.2f : 1\n", best);
  EXPECT_GE(best, 4.5);
  // Read-only look: the box is not the white of an editable field.
  EXPECT_NE(QColor(background), QColor(Qt::white));
}

}  // namespace
}  // namespace quiz::ui::testing
