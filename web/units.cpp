/*
 * Turns a model's colour and font into CSS text, with pixel sizes at the window's scale.
 */
#include "web/units.h"

#include <cstdio>

namespace quiz::web {

// Red is the lowest byte: 0x00112233 gives "#332211". Seven characters and the closing zero fill
// the buffer.
std::string CssColour(Colour colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour & 0xFFu, (colour >> 8) & 0xFFu,
                (colour >> 16) & 0xFFu);
  return text;
}

std::string CssFont(const Font& font, double scale) {
  std::string css;
  if (font.face.empty()) {
    css.append(std::to_string(PixelSize(kDefaultPoints, scale))).append("px \"");
    return css.append(kDefaultFamily).append("\"");
  }
  const FaceSubstitute face = SubstituteFace(font.face);
  if (font.italic) css.append("italic ");
  if (face.force_bold || font.bold) css.append("bold ");
  css.append(std::to_string(PixelSize(font.points, scale))).append("px \"");
  return css.append(face.family).append("\"");
}

}  // namespace quiz::web
