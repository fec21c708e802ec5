#pragma once

namespace quiz::ui {

// Gives the application the look it has on a Linux desktop without
// settings of its own, whatever the system's fonts and colours: registers
// the faces the program carries in its resources (the layouts' substitutes
// and the default interface face), makes that default face the application
// font and Fusion's own palette the application palette. Built for
// Windows, where neither the faces nor those colours are the system's.
void UseOwnLook();

}  // namespace quiz::ui
