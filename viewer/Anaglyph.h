#pragma once
// The view in depth for red/cyan glasses: the view's eye (on the z axis at eyeZ, looking towards
// +z) split in two along x, each eye projecting onto the same picture plane z = 0 (so what lies
// in that plane is where the view draws it, what lies beyond is drawn apart), the left eye's
// drawing in red and the right eye's in cyan, over black.

#include <array>
#include <functional>
#include <vector>

#include "pictures/IndexedImage.h"
#include "program/Program.h"
#include "viewer/HiddenLines.h"
#include "viewer/PlotPicture.h"

namespace trimensa {

enum class Eye { left, right };

// The x of an eye, `separation` apart from the other.
float EyeX(Eye eye, float separation);

// Runs `look` with the figure seen from an eye at x = eyeX (and the view's eyeZ), after
// RenderView: the figure's points and `alongside` (points turned with the figure, such as a
// model's faces) moved by -eyeX, which puts that eye on the z axis, and the projected table
// theirs moved back across the picture plane by eyeX. The points and `alongside` are as they
// were afterwards (also when `look` throws); the projected table is left as the eye's.
void FromEye(Program& program, float eyeX, std::vector<SpacePoint>& alongside,
             const std::function<void(Program&)>& look);

// The view as one eye draws it, each pixel of the graphics screen made zoom x zoom: white where
// the view would draw (a line, or a legend when `legends`), black elsewhere. The graphics screen
// holds the eye's view afterwards.
IndexedImage EyePicture(Program& program, Eye eye, float separation, int zoom, bool legends);

// Both eyes' pictures in one: red where the left eye draws, cyan where the right eye draws,
// white where both, black elsewhere (palette: black, red, cyan, white).
IndexedImage AnaglyphPicture(Program& program, float separation, int zoom, bool legends);

// The plot-ready drawing of both eyes, each on a layer of its own in its pen's colour, fitted
// together on the page: for white paper, the left eye's in cyan and the right eye's in red, the
// inks that the glasses' red and cyan filters show dark to that eye. With `triangles`, each eye's
// lines are the parts the triangles of `corners` leave in its sight.
PlotDrawing AnaglyphPlot(Program& program, float separation, std::vector<SpacePoint>& corners,
                         const std::vector<std::array<int, 3>>* triangles,
                         const PlotSettings& settings);

}  // namespace trimensa
