#pragma once
// The view without a screen: the figure drawn by the view's own pipeline after the turns, scale
// and background that the view's commands would give it, then kept as a PNG or an SVG picture.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/ScreenImage.h"
#include "pictures/IndexedImage.h"
#include "program/Program.h"
#include "viewer/PlotPicture.h"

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
    bool legends = true;            // false: the two key legends left out of the picture
    // Without a scale: the largest that F2 reaches at which the figure, turned, fits the screen
    // above the legends, if they are shown (for a turntable, in every frame: its sphere about
    // the view's centre does).
    bool fitScale = false;
    // Each point where its x and y are, without the view's perspective.
    bool orthographic = false;
};

// Views the figure that the program holds, as menu option 3 does, then gives each turn as the
// rotate command does, then the scale and the background. The graphics screen then shows what
// the view would show (without its legends, when the settings leave them out: the same lines
// on a screen cleared to the background). Failures of the drawing are ConsoleFailures, as in
// the view.
void RenderView(Program& program, const RenderSettings& settings);

// The same, with points that are not the figure's turned along with it by every turn (TurnAlong).
void RenderView(Program& program, const RenderSettings& settings,
                std::vector<std::array<float, 3>>& alongside);

// A turntable: the view as RenderView leaves it, then turned `frames` - 1 times more about
// `axis` by 360 / frames degrees each, every turn as the rotate command gives it (Y as with R,
// X as with D, Z as with CC). `takeFrame` sees the program after each of the `frames` views,
// the first unturned. Failures of the drawing are ConsoleFailures, as in the view.
void RenderTurntable(Program& program, const RenderSettings& settings, Axis axis, int frames,
                     const std::function<void(const Program&)>& takeFrame);

// The same, the points of `alongside` turned with the figure by every turn, and the program
// given to `takeFrame` to draw on (as DrawSegments does) before the frame is taken.
void RenderTurntable(Program& program, const RenderSettings& settings, Axis axis, int frames,
                     std::vector<std::array<float, 3>>& alongside,
                     const std::function<void(Program&)>& takeFrame);

// The view's screen cleared (with the two key legends when `legends`) and only the segments
// drawn, in the view's line colour, each between the pixels its ends lie in: the view with its
// hidden lines left out.
void DrawSegments(Program& program, const std::vector<ScreenSegment>& segments, bool legends);

// The graphics screen with every pixel made a square of zoom x zoom.
ScreenImage ZoomedPicture(const Console& console, int zoom);

// The same as the graphics screen's four colours and each pixel's colour number.
IndexedImage IndexedPicture(const Console& console, int zoom);

// The drawing as an SVG of 320x200 units: the background, the two legends as text, and each line
// as the segment between the pixels that the view draws it between.
std::string SvgPicture(const Program& program, bool legends = true);

// The lines of the drawing as SvgPicture writes them, one <line> element each.
std::string SvgLines(const Program& program);

// Segments on the screen as SvgLines writes lines: each between the centres of the pixels its
// ends lie in (the view with its hidden lines left out, as DrawSegments draws it).
std::string SvgSegments(const std::vector<ScreenSegment>& segments);

// A turntable as one SVG of SvgPicture's background and legends, with the lines of each view
// (SvgLines) shown in turn, each for 1/fps of a second, looping (SMIL animation; a viewer
// without it shows the first).
std::string SvgTurntable(const Program& program, const std::vector<std::string>& frameLines,
                         int fps, bool legends = true);

}  // namespace trimensa
