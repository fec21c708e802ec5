#pragma once

#include <string>
#include <string_view>

#include "core/layout.h"

// The one place where the layouts' units become pixels, for every front end:
// 15 twips to a logical pixel, fonts at 96 dpi. A window too large for its
// screen is drawn at a scale below 1: geometry and fonts shrink together.
namespace quiz {

struct PixelBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// Each edge is rounded on its own, so elements that touch at full size
// still touch when scaled.
int Pixels(int twips, double scale = 1);
PixelBox PixelBoxOf(const Rect& rect, double scale = 1);

// The scale at which a box of width × height fits the available area: 1
// when it fits as it is, never more.
double FitScale(int width, int height, int available_width, int available_height);

// Point size to pixel size at 96 dpi: 24 pt is 32 px. Scaled sizes round
// down, so that a scaled text never outgrows its scaled rectangle.
int PixelSize(double points, double scale = 1);

// The installed face that stands in for a layout face; the face itself when
// it needs no stand-in. The layout's faces are not installed on a free
// desktop; these have Cyrillic and near metrics.
struct FaceSubstitute {
  std::string_view family;
  bool force_bold = false;  // the layout face is a heavy cut of its family
};
FaceSubstitute SubstituteFace(std::string_view face);

// A caption as displayed: "\r\n" (and a lone "\r") become line breaks.
std::string DisplayText(std::string_view utf8);

}  // namespace quiz
