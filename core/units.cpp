/*
 * Turns twips, point sizes, face names and captions into what a front end can draw. The scale that
 * FitScale returns is the one PixelBoxOf and PixelSize take. No function keeps state between
 * calls.
 */
#include "core/units.h"

#include <algorithm>
#include <cmath>

namespace quiz {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr double kPixelsPerPoint = 96.0 / 72.0;

}  // namespace

int Pixels(int twips, double scale) {
  return static_cast<int>(std::lround(static_cast<double>(twips) * scale / kTwipsPerPixel));
}

PixelBox PixelBoxOf(const Rect& rect, double scale) {
  const int left = Pixels(rect.left, scale);
  const int top = Pixels(rect.top, scale);
  // The size is the difference of two rounded edges: left 10 and width 10 twips give edges 1 and
  // 1, so width 0, where rounding the width itself would give 1.
  return {left, top, Pixels(rect.left + rect.width, scale) - left,
          Pixels(rect.top + rect.height, scale) - top};
}

double FitScale(int width, int height, int available_width, int available_height) {
  if (width <= 0 || height <= 0 || available_width <= 0 || available_height <= 0) return 1;
  return std::min({1.0, static_cast<double>(available_width) / width,
                   static_cast<double>(available_height) / height});
}

int PixelSize(double points, double scale) {
  const double pixels = points * kPixelsPerPoint;
  if (scale >= 1) return static_cast<int>(std::lround(pixels));
  // The small addend keeps a product that lands just under a whole number from losing a pixel, and
  // no font gets smaller than 1.
  return std::max(1, static_cast<int>(std::floor(pixels * scale + 1e-6)));
}

FaceSubstitute SubstituteFace(std::string_view face) {
  if (face == "Arial Narrow") return {"Liberation Sans Narrow"};
  if (face == "Arial Black") return {"DejaVu Sans", true};
  if (face == "MS Sans Serif") return {"Liberation Sans"};
  return {face};
}

std::string DisplayText(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] != '\r') {
      text.push_back(utf8[i]);
      continue;
    }
    text.push_back('\n');
    // Skips the second half of a "\r\n" pair, which would otherwise give two breaks.
    if (i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
  }
  return text;
}

}  // namespace quiz
