#include "ui/units.h"

#include <QApplication>
#include <cmath>

namespace quiz::ui {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr double kPixelsPerPoint = 96.0 / 72.0;

}  // namespace

int Pixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

QRect PixelRect(const Rect& rect) {
  return {Pixels(rect.left), Pixels(rect.top), Pixels(rect.width), Pixels(rect.height)};
}

QSize ClientSize(const WindowLayout& window) {
  return {Pixels(window.client_width), Pixels(window.client_height)};
}

QColor ToColor(Colour colour) {
  return QColor(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                static_cast<int>((colour >> 16) & 0xFFu));
}

int PixelSize(double points) { return static_cast<int>(std::lround(points * kPixelsPerPoint)); }

// The layout's faces are not installed on a free desktop; these have Cyrillic
// and near metrics.
FaceSubstitute SubstituteFace(std::string_view face) {
  if (face == "Arial Narrow") return {QStringLiteral("Liberation Sans Narrow")};
  if (face == "Arial Black") return {QStringLiteral("DejaVu Sans"), true};
  if (face == "MS Sans Serif") return {QStringLiteral("Liberation Sans")};
  return {ToQString(face)};
}

QFont ElementFont(const Font& font) {
  QFont result = QApplication::font();
  if (!font.face.empty()) {
    const FaceSubstitute face = SubstituteFace(font.face);
    result.setFamily(face.family);
    result.setPixelSize(PixelSize(font.points));
    result.setBold(face.force_bold || font.bold);
    result.setItalic(font.italic);
  }
  result.setResolveMask(QFont::AllPropertiesResolved);
  return result;
}

QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString DisplayText(std::string_view utf8) {
  QString text = ToQString(utf8);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace quiz::ui
