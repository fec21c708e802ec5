#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <string_view>

#include "core/screen.h"

// The one place where the models' units, colours, fonts and texts become the
// toolkit's.
namespace quiz::ui {

// Twips to logical pixels (15 twips a pixel at 96 dpi); the device-pixel
// ratio then scales for high-density screens.
int Pixels(int twips);
QRect PixelRect(const Rect& rect);
QSize ClientSize(const WindowLayout& window);

// &H00BBGGRR&: red in the low byte.
QColor ToColor(Colour colour);

// Point size to pixel size at 96 dpi: 24 pt is 32 px.
int PixelSize(double points);

// The installed face that stands in for a layout face; the face itself when
// it needs no stand-in.
struct FaceSubstitute {
  QString family;
  bool force_bold = false;  // the layout face is a heavy cut of its family
};
FaceSubstitute SubstituteFace(std::string_view face);

// The font of an element: the application font for an empty face, else the
// substitute at the layout's pixel size with the layout's bold and italic on
// top. Every property is marked as set, so nothing is inherited from the
// containing widget.
QFont ElementFont(const Font& font);

// UTF-8 from the models to the toolkit.
QString ToQString(std::string_view utf8);
// A caption as displayed: "\r\n" (and a lone "\r") become line breaks.
QString DisplayText(std::string_view utf8);

}  // namespace quiz::ui
