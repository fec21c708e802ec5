/*
 * Turns twips, points, packed colours and UTF-8 into Qt values without keeping any state.
 * Rectangles and window sizes go through Pixels, element fonts through SubstituteFace and
 * PixelSize, and displayed text through ToQString. ElementFont starts from a copy of the
 * application font, so a later change of that font does not reach the fonts already made.
 */
#include "ui/units.h"

#include <QApplication>
#include <QFontInfo>
#include <algorithm>
#include <cmath>

namespace quiz::ui {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr double kPixelsPerPoint = 96.0 / 72.0;

}  // namespace

int Pixels(int twips, double scale) {
  return static_cast<int>(std::lround(static_cast<double>(twips) * scale / kTwipsPerPixel));
}

QRect PixelRect(const Rect& rect, double scale) {
  const int left = Pixels(rect.left, scale);
  const int top = Pixels(rect.top, scale);
  // The width is the distance between rounded edges: left 100 and width 100 give 7 and 13, so 6
  // pixels, and a neighbour at 200 starts at 13.
  return {left, top, Pixels(rect.left + rect.width, scale) - left,
          Pixels(rect.top + rect.height, scale) - top};
}

QSize ClientSize(const WindowLayout& window, double scale) {
  return {Pixels(window.client_width, scale), Pixels(window.client_height, scale)};
}

double FitScale(const QSize& window, const QSize& available) {
  // An empty size has nothing to fit and could make the divisions below divide by zero.
  if (window.isEmpty() || available.isEmpty()) return 1;
  return std::min({1.0, static_cast<double>(available.width()) / window.width(),
                   static_cast<double>(available.height()) / window.height()});
}

QColor ToColour(Colour colour) {
  return {static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
          static_cast<int>((colour >> 16) & 0xFFu)};
}

int PixelSize(double points, double scale) {
  const double pixels = points * kPixelsPerPoint;
  if (scale >= 1) return static_cast<int>(std::lround(pixels));
  // The small addend keeps a product that lands just under a whole number from losing a pixel; 10
  // points at scale 0.5 is 6.67, so 6. Qt needs a pixel size above zero.
  return std::max(1, static_cast<int>(std::floor(pixels * scale + 1e-6)));
}

// The layout's faces are not installed on a free desktop; these have Cyrillic
// and near metrics.
FaceSubstitute SubstituteFace(std::string_view face) {
  if (face == "Arial Narrow") return {QStringLiteral("Liberation Sans Narrow")};
  if (face == "Arial Black") return {QStringLiteral("DejaVu Sans"), true};
  if (face == "MS Sans Serif") return {QStringLiteral("Liberation Sans")};
  return {ToQString(face)};
}

QFont ElementFont(const Font& font, double scale) {
  QFont result = QApplication::font();
  if (font.face.empty()) {
    // QFontInfo gives a point size even when the font was set in pixels, where QFont itself
    // returns -1.
    if (scale < 1) result.setPointSizeF(QFontInfo(result).pointSizeF() * scale);
  } else {
    const FaceSubstitute face = SubstituteFace(font.face);
    result.setFamily(face.family);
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

QString DisplayText(std::string_view utf8) {
  QString text = ToQString(utf8);
  // The pair goes first; otherwise its "\r" would become a second line break.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace quiz::ui
