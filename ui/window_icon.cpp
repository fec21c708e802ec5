#include "ui/window_icon.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace quiz::ui {

#ifdef Q_OS_WIN
void GiveProgramIcon(QWidget&) {}
#else
namespace {

// Read once, shared by every window. The format is named, so that reading
// the PNG asks no image-format plug-in.
const QIcon& ProgramIcon() {
  static const QIcon icon = [] {
    QIcon read;
    for (const int size : {16, 32, 48, 64}) {
      QFile file(QStringLiteral(":/icon/veldran-quiz-%1.png").arg(size));
      if (!file.open(QIODevice::ReadOnly)) continue;
      const QImage image = QImage::fromData(file.readAll(), "PNG");
      if (!image.isNull()) read.addPixmap(QPixmap::fromImage(image));
    }
    return read;
  }();
  return icon;
}

}  // namespace

void GiveProgramIcon(QWidget& window) { window.setWindowIcon(ProgramIcon()); }
#endif

}  // namespace quiz::ui
