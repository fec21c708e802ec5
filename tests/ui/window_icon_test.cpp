// Every window of the run carries the program's icon in _NET_WM_ICON, where
// window switchers read it, as xprop reads it back from the X server.

#include <QImage>
#include <QProcess>
#include <QTest>
#include <map>
#include <vector>

#include "core/hub_layout.h"
#include "tests/ui/ui_harness.h"

namespace quiz::ui::testing {
namespace {

// The icons in the window's _NET_WM_ICON, by their width.
std::map<int, QImage> WindowIcons(const QWidget& window) {
  QProcess xprop;
  xprop.start(
      QStringLiteral("xprop"),
      {QStringLiteral("-id"), QString::number(window.window()->winId()), QStringLiteral("-f"),
       QStringLiteral("_NET_WM_ICON"), QStringLiteral("32c"), QStringLiteral("_NET_WM_ICON")});
  if (!xprop.waitForFinished(10000)) return {};
  const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
  const qsizetype equals = out.indexOf(QLatin1Char('='));
  if (equals < 0) return {};
  std::vector<quint32> values;
  for (const QString& value : out.mid(equals + 1).split(QLatin1Char(','))) {
    values.push_back(value.trimmed().toUInt());
  }
  std::map<int, QImage> icons;
  for (std::size_t at = 0; at + 2 <= values.size();) {
    const int width = static_cast<int>(values[at]);
    const int height = static_cast<int>(values[at + 1]);
    at += 2;
    if (width <= 0 || height <= 0 ||
        at + static_cast<std::size_t>(width * height) > values.size()) {
      break;
    }
    QImage icon(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) icon.setPixel(x, y, values[at++]);
    }
    icons.emplace(width, icon);
  }
  return icons;
}

// The sizes switchers and task bars draw, and at 48 px the very pixels of
// the desktop entry's 48 px icon.
void ExpectProgramIcon(const QWidget& window) {
  const std::string name = window.objectName().toStdString();
  const std::map<int, QImage> icons = WindowIcons(window);
  std::vector<int> sizes;
  for (const auto& [width, icon] : icons) {
    EXPECT_EQ(icon.height(), width) << name;
    sizes.push_back(width);
  }
  EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 64})) << name;
  const QImage entry =
      QImage(QStringLiteral(QUIZ_DESKTOP_ICON_48)).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(entry.isNull()) << QUIZ_DESKTOP_ICON_48;
  if (icons.count(48) != 0) {
    EXPECT_EQ(icons.at(48), entry) << name;
  }
}

class WindowIconTest : public QuizTest {};

TEST_F(WindowIconTest, HubTicketAndQuestionCarryTheProgramsIcon) {
  ASSERT_NO_FATAL_FAILURE(OpenTicket(1));
  WindowWidget& ticket = *desktop_.WindowOf(*session_.Ticket());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ticket));
  ExpectProgramIcon(ticket);
  LeaveTicket();
  WindowWidget& hub = *desktop_.WindowOf(session_.Hub());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&hub));
  ExpectProgramIcon(hub);
  ASSERT_NO_FATAL_FAILURE(ChooseMenuItem("end"));
  ASSERT_NE(session_.Question(), nullptr);
  WindowWidget& question = *desktop_.WindowOf(*session_.Question());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&question));
  ExpectProgramIcon(question);
}

}  // namespace
}  // namespace quiz::ui::testing
