#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <string_view>

#include "core/units.h"
#include "core/window_model.h"

// The one place where the models' units, colours, fonts and texts become the
// toolkit's.
namespace quiz::ui {

// Twips to logical pixels by the rules of core/units.h; the device-pixel
// ratio then scales for high-density screens.
using quiz::Pixels;
using quiz::PixelSize;
QRect PixelRect(const Rect& rect, double scale = 1);
QSize ClientSize(const WindowLayout& window, double scale = 1);

// The scale at which a window of this size fits the available area: 1 when
// it fits as it is, never more.
double FitScale(const QSize& window, const QSize& available);

// &H00BBGGRR&: red in the low byte.
QColor ToColour(Colour colour);

// The font of an element: the application font for an empty face, else the
// substitute at the layout's pixel size with the layout's bold and italic on
// top; both at the scale of the window. Every property is marked as set, so
// nothing is inherited from the containing widget.
QFont ElementFont(const Font& font, double scale = 1);

// UTF-8 from the models to the toolkit.
QString ToQString(std::string_view utf8);
// A caption as displayed: "\r\n" (and a lone "\r") become line breaks.
QString DisplayText(std::string_view utf8);

}  // namespace quiz::ui
