#pragma once
// The program as the page tells it around the screen: where it is, for the first steps shown
// under the screen, and the graphics screen in one line of words, for those who cannot see it.

#include <string>
#include <string_view>

#include "program/Program.h"

namespace trimensa {

// "title", "menu", "points", "lines", "edit", "listing", "change", "view", "scale", "rotate",
// "colour", "help", "save", "load", "directory" or "end".
std::string_view PagePlace(const Program& program);

// On the graphics screen, e.g. "CUBE.FIG: 8 points, 12 lines, scale 3.5, last turn R 30 degrees";
// empty on the text screen.
std::string PictureDescription(const Program& program);

}  // namespace trimensa
