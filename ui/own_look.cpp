#include "ui/own_look.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QStyle>

namespace quiz::ui {

namespace {

// The interface font of a Linux desktop without settings of its own.
constexpr const char* kDefaultFamily = "DejaVu Sans";
constexpr int kDefaultPoints = 9;

}  // namespace

void UseOwnLook() {
  static bool registered = false;
  if (!registered) {
    const QDir fonts(QStringLiteral(":/fonts"));
    for (const QString& file : fonts.entryList(QDir::Files, QDir::Name)) {
      if (QFontDatabase::addApplicationFont(fonts.filePath(file)) < 0) {
        qWarning("veldran-quiz: the embedded font %s could not be loaded", qPrintable(file));
      }
    }
    registered = true;
  }
  // Without a class name these also drop the per-class fonts and palettes
  // that the system's theme sets (menus, message boxes).
  QApplication::setFont(QFont(QString::fromLatin1(kDefaultFamily), kDefaultPoints));
  QApplication::setPalette(QApplication::style()->standardPalette());
}

}  // namespace quiz::ui
