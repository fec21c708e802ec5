/*
 * Converts the models' plain values into Qt's value types, leaving the arithmetic of pixel sizes
 * to the core functions so that geometry and fonts follow one set of rules.
 */
#include "ui/units.h"

#include <QApplication>
#include <QFontInfo>

namespace quiz::ui {

QRect PixelRect(const Rect& rect, double scale) {
  const PixelBox box = PixelBoxOf(rect, scale);
  return {box.left, box.top, box.width, box.height};
}

QSize ClientSize(const WindowLayout& window, double scale) {
  return {Pixels(window.client_width, scale), Pixels(window.client_height, scale)};
}

double FitScale(const QSize& window, const QSize& available) {
  return quiz::FitScale(window.width(), window.height(), available.width(), available.height());
}

// 0x00FF8000 gives red 0, green 128, blue 255; the top byte is dropped.
QColor ToColour(Colour colour) {
  return {static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
          static_cast<int>((colour >> 16) & 0xFFu)};
}

QFont ElementFont(const Font& font, double scale) {
  QFont result = QApplication::font();
  if (font.face.empty()) {
    // QFontInfo gives a size in points even where the font was set in pixels and its own
    // pointSizeF() would return -1: 10 pt at 0.8 becomes 8.
    if (scale < 1) result.setPointSizeF(QFontInfo(result).pointSizeF() * scale);
  } else {
    const FaceSubstitute face = SubstituteFace(font.face);
    result.setFamily(ToQString(face.family));
    result.setPixelSize(PixelSize(font.points, scale));
    result.setBold(face.force_bold || font.bold);
    result.setItalic(font.italic);
  }
  result.setResolveMask(QFont::AllPropertiesResolved);
  return result;
}

QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Without quiz:: the name would find this function instead of the core one.
QString DisplayText(std::string_view utf8) { return ToQString(quiz::DisplayText(utf8)); }

}  // namespace quiz::ui
