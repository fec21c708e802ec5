#include "ui/window_icon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>

namespace quiz::ui {

#ifdef Q_OS_WIN
void GiveProgramIcon(QWidget&) {}
#else
namespace {

// Made once, shared by every window, from the raw pixels in the program's
// resources (ui/icon_pixels.cpp): no PNG to decode at start.
const QIcon& ProgramIcon() {
  static const QIcon icon = [] {
    QIcon made;
    for (const int size : {16, 32, 48, 64}) {
      const QResource pixels(QStringLiteral(":/icon/veldran-quiz-%1.argb").arg(size));
      if (pixels.compressionAlgorithm() != QResource::NoCompression ||
          pixels.size() != static_cast<qint64>(size) * size * 4) {
        continue;
      }
      const QImage image(pixels.data(), size, size, QImage::Format_ARGB32);
      made.addPixmap(QPixmap::fromImage(image));
    }
    return made;
  }();
  return icon;
}

}  // namespace

void GiveProgramIcon(QWidget& window) { window.setWindowIcon(ProgramIcon()); }
#endif

}  // namespace quiz::ui
