#pragma once
// The view without a screen: the figure drawn by the view's own pipeline after the turns, scale
// and background that the view's commands would give it, then kept as a PNG or an SVG picture.

#include <optional>
#include <string>
#include <vector>

#include "console/ScreenImage.h"
#include "program/Program.h"

namespace trimensa {

enum class Axis { x, y, z };

struct RenderTurn {
    Axis axis = Axis::y;
    float degrees = 0;  // as typed at the rotate command's angle question
};

struct RenderSettings {
    std::vector<RenderTurn> turns;  // in order, each as F3 with D, R or CC and the angle
    std::optional<float> scale;     // as reached by F2 (1 to 20 in halves)
    std::optional<int> background;  // as given by F4 (0 to 15)
};

// Views the figure that the program holds, as menu option 3 does, then gives each turn as the
// rotate command does, then the scale and the background. The graphics screen then shows what
// the view would show. Failures of the drawing are ConsoleFailures, as in the view.
void RenderView(Program& program, const RenderSettings& settings);

// The graphics screen with every pixel made a square of zoom x zoom.
ScreenImage ZoomedPicture(const Console& console, int zoom);

// The drawing as an SVG of 320x200 units: the background, the two legends as text, and each line
// as the segment between the pixels that the view draws it between.
std::string SvgPicture(const Program& program);

}  // namespace trimensa
