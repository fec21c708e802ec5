#pragma once

#include "core/layout.h"

// The quiz's colours, by look, as &H00BBGGRR& values.
namespace quiz::palette {

inline constexpr Colour kRed = 0x000000FF;          // a taken ticket
inline constexpr Colour kMaroon = 0x00000080;       // ticket titles
inline constexpr Colour kOrange = 0x000080FF;       // results buttons, the hub title
inline constexpr Colour kLightOrange = 0x0080C0FF;  // answer buttons, panels
inline constexpr Colour kPeach = 0x00C0E0FF;        // ticket windows, the results panel
inline constexpr Colour kPaleYellow = 0x0080FFFF;   // credits
inline constexpr Colour kLightGreen = 0x0080FF80;   // a ticket not yet taken
inline constexpr Colour kPaleBlue = 0x00FFC0C0;     // the hub window
inline constexpr Colour kLightBlue = 0x00FF8080;    // the exit button
inline constexpr Colour kBlue = 0x00FF0000;
inline constexpr Colour kDarkBlue = 0x00C00000;
inline constexpr Colour kNavy = 0x00800000;

}  // namespace quiz::palette
