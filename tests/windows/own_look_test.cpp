// The start-up on Windows: no display to look for, and the look of Linux
// from the faces and the palette the program carries.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStyle>

#include "ui/startup.h"

namespace quiz::ui {
namespace {

TEST(WindowsStartup, NeedsNoDisplayVariableAndDrawsWithFreeType) {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  qunsetenv("QT_QPA_PLATFORM");
  qunsetenv("DISPLAY");
  qunsetenv("WAYLAND_DISPLAY");
  EXPECT_TRUE(ChoosePlatform());
  EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray("windows:fontengine=freetype"));
  if (platform.isEmpty()) {
    qunsetenv("QT_QPA_PLATFORM");
  } else {
    qputenv("QT_QPA_PLATFORM", platform);
  }
}

// The faces the layouts' substitutes and the default font name, and the
// default font itself, as the system's font database resolves them.
TEST(WindowsOwnLook, CarriedFacesAreInstalled) {
  const QStringList families = QFontDatabase::families();
  for (const char* family : {"DejaVu Sans", "Liberation Sans", "Liberation Sans Narrow"}) {
    EXPECT_TRUE(families.contains(QLatin1String(family))) << family;
  }
  const QFontInfo info(QApplication::font());
  EXPECT_EQ(info.family().toStdString(), "DejaVu Sans");
  EXPECT_EQ(info.pointSize(), 9);
  EXPECT_FALSE(info.bold());
  EXPECT_FALSE(info.italic());
}

// A bold or slanted face of a carried family is drawn from its own file, as
// on Linux, not from the regular one: its outline differs.
TEST(WindowsOwnLook, CarriedStylesDrawFromTheirOwnFaces) {
  struct Style {
    const char* family;
    bool bold;
    bool italic;
  };
  const QString text = QStringLiteral("РЕЗУЛЬТАТЫ Билет");
  for (const Style style :
       {Style{"DejaVu Sans", true, false}, Style{"DejaVu Sans", true, true},
        Style{"Liberation Sans", true, false}, Style{"Liberation Sans Narrow", true, false}}) {
    QFont regular(QString::fromLatin1(style.family));
    regular.setPixelSize(24);
    QFont styled = regular;
    styled.setBold(style.bold);
    styled.setItalic(style.italic);
    const QString name = QString::fromLatin1(style.family) + (style.bold ? " bold" : "") +
                         (style.italic ? " italic" : "");
    EXPECT_TRUE(
        QFontDatabase::styles(regular.family())
            .contains(style.italic ? QStringLiteral("Bold Oblique") : QStringLiteral("Bold")))
        << name.toStdString() << ": "
        << QFontDatabase::styles(regular.family()).join(", ").toStdString();
    EXPECT_NE(QFontMetrics(styled).horizontalAdvance(text),
              QFontMetrics(regular).horizontalAdvance(text))
        << name.toStdString() << " is as wide as the regular face";
  }
}

TEST(WindowsOwnLook, PaletteIsFusionsOwn) {
  EXPECT_EQ(QApplication::palette(), QApplication::style()->standardPalette());
}

}  // namespace
}  // namespace quiz::ui
