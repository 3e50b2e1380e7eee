#pragma once
// The program as the page tells it around the screen: where it is, for the first steps shown
// under the screen, and the graphics screen in one line of words, for those who cannot see it.

#include <string>
#include <string_view>

#include "program/Program.h"

namespace trimensa {

// The question the program waits at: "title", "menu", "points", "lines", "edit", "listing",
// "change", "view", "scale", "turn" (the direction of a turn), "angle" (its angle), "unit"
// (degrees or radians), "colour", "help" (the help's menu), "help-page" (a page of a help file),
// "help-end" (its end), "save", "load", "directory" (the name or drive asked), "continue" (the
// key that goes on after a load, a save, a listing of names or an error) or "end".
std::string_view PagePlace(const Program& program);

// On the graphics screen, e.g. "CUBE.FIG: 8 points, 12 lines, scale 3.5, last turn R 30 degrees";
// empty on the text screen.
std::string PictureDescription(const Program& program);

}  // namespace trimensa
