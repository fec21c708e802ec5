// The start-up on Windows: no display to look for, and the look of Linux
// from the faces and the palette the program carries.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStyle>

#include "ui/startup.h"

namespace quiz::ui {
namespace {

TEST(WindowsStartup, NeedsNoDisplayVariable) {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  qunsetenv("QT_QPA_PLATFORM");
  qunsetenv("DISPLAY");
  qunsetenv("WAYLAND_DISPLAY");
  EXPECT_TRUE(ChoosePlatform());
  EXPECT_FALSE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"));
  if (!platform.isEmpty()) qputenv("QT_QPA_PLATFORM", platform);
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

TEST(WindowsOwnLook, PaletteIsFusionsOwn) {
  EXPECT_EQ(QApplication::palette(), QApplication::style()->standardPalette());
}

}  // namespace
}  // namespace quiz::ui
