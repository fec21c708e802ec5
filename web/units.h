#pragma once

#include <string>
#include <string_view>

#include "core/layout.h"

// The one place where the models' units, colours, fonts and texts become the
// page's. The rules are the desktop's: 15 twips to a CSS pixel, each edge
// rounded on its own, fonts at 96 dpi, scaled sizes rounded down.
namespace quiz::web {

struct PixelBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

int Pixels(int twips, double scale = 1);
PixelBox PixelRect(const Rect& rect, double scale = 1);

// The scale at which a box of width × height fits the available area: 1
// when it fits as it is, never more.
double FitScale(int width, int height, int available_width, int available_height);

// &H00BBGGRR& as "#rrggbb".
std::string CssColour(Colour colour);

// Point size to pixel size at 96 dpi: 24 pt is 32 px.
int PixelSize(double points, double scale = 1);

// The interface font of a desktop without settings of its own, which the
// desktop build uses for an empty face: DejaVu Sans at 9 pt.
inline constexpr std::string_view kDefaultFamily = "DejaVu Sans";
inline constexpr double kDefaultPoints = 9;

// The embedded face that stands in for a layout face.
struct FaceSubstitute {
  std::string_view family;
  bool force_bold = false;  // the layout face is a heavy cut of its family
};
FaceSubstitute SubstituteFace(std::string_view face);

// The CSS font shorthand of an element at the window's scale.
std::string CssFont(const Font& font, double scale = 1);

// A caption as displayed: "\r\n" (and a lone "\r") become line breaks.
std::string DisplayText(std::string_view utf8);

}  // namespace quiz::web
