#pragma once

#include <string>
#include <string_view>

#include "core/layout.h"
#include "core/units.h"

// Where the models' colours and fonts become the page's CSS; the units and
// faces are the desktop's (core/units.h), a logical pixel a CSS pixel.
namespace quiz::web {

using quiz::DisplayText;
using quiz::FaceSubstitute;
using quiz::FitScale;
using quiz::PixelBox;
using quiz::Pixels;
using quiz::PixelSize;
using quiz::SubstituteFace;

inline PixelBox PixelRect(const Rect& rect, double scale = 1) { return PixelBoxOf(rect, scale); }

// &H00BBGGRR& as "#rrggbb".
std::string CssColour(Colour colour);

// The interface font of a desktop without settings of its own, which the
// desktop build uses for an empty face: DejaVu Sans at 9 pt.
inline constexpr std::string_view kDefaultFamily = "DejaVu Sans";
inline constexpr double kDefaultPoints = 9;

// The CSS font shorthand of an element at the window's scale.
std::string CssFont(const Font& font, double scale = 1);

}  // namespace quiz::web
