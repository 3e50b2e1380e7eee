#pragma once
// The standard views of a technical drawing (front, back, top, bottom, left, right and an
// isometric one) as the turns that bring each to the eye, and a sheet of several views laid out
// as a drawing office lays them out: third-angle (the top view above the front, the right view
// on its right) or first-angle (the top view below, the right view on the left).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/PlotPicture.h"
#include "viewer/Render.h"

namespace trimensa {

// The names of the views, in the order a sheet lists them in its messages.
const std::vector<std::string>& ViewNames();

// The turns, as --rotate gives them, that show the view named; nothing for a name not a view's.
// The front is the view as it starts: the model's front to the eye.
std::optional<std::vector<RenderTurn>> ViewTurns(std::string_view name);

// One view's drawing on the screen: its seen and hidden segments.
struct SheetView {
    std::string name;
    std::vector<ScreenSegment> seen;
    std::vector<ScreenSegment> hidden;
};

// Moves each view to its place on the sheet: every view at the scale it has, the front in the
// middle, the views beside it in line with it (a top view as wide as the front and over it, a
// side view as high and beside it) with a gap of a tenth of the largest view between them.
void LayOutSheet(std::vector<SheetView>& views, bool firstAngle);

}  // namespace trimensa
