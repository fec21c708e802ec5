// A build tool: writes a PNG's pixels as raw 32-bit ARGB words in the
// build machine's byte order, which the program wraps in an image without
// decoding anything (ui/window_icon.cpp).
// Usage: icon_pixels INPUT.png OUTPUT

#include <QFile>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: icon_pixels INPUT.png OUTPUT\n", stderr);
    return 2;
  }
  const QImage image =
      QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
  QFile out(QString::fromLocal8Bit(argv[2]));
  if (image.isNull() || !out.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "icon_pixels: cannot convert %s into %s\n", argv[1], argv[2]);
    return 1;
  }
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const char*>(image.constScanLine(y));
    out.write(line, static_cast<qint64>(image.width()) * 4);
  }
  return out.error() == QFile::NoError ? 0 : 1;
}
