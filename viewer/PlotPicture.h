#pragma once
// The view as a drawing for a pen plotter: the figure's lines where the view projects them (not
// rounded to pixels), within the screen, fitted and centred in the margins of a page, in real
// units, joined into polylines in an order that shortens the pen's travel, one layer a colour.

#include <array>
#include <string>
#include <vector>

#include "program/Program.h"
#include "viewer/HiddenLines.h"

namespace trimensa {

enum class PlotUnit { mm, in };

struct PlotSettings {
    PlotUnit unit = PlotUnit::mm;
    double pageWidth = 210;  // in the unit: A4 upright
    double pageHeight = 297;
    double margin = 10;  // all round; less than half the page's width and height
};

// A segment on the screen in pixels, unrounded: x from the left edge, y down from the top.
struct ScreenSegment {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The figure's lines after RenderView, projected and scaled as the view draws them, each cut to
// the part on the 320 x 200 screen (a line off it left out). Lines that name a point outside the
// tables are left out, as the view leaves them out.
std::vector<ScreenSegment> FigureSegments(const Program& program);

// The same for the parts of the lines that the triangles of `corners` (turned with the figure
// by RenderView) leave in sight of the view's eye.
std::vector<ScreenSegment> VisibleSegments(const Program& program,
                                           const std::vector<SpacePoint>& corners,
                                           const std::vector<std::array<int, 3>>& triangles);

struct PlotDrawing {
    std::string svg;
    std::size_t segments = 0;
    std::size_t polylines = 0;
    double travelBefore = 0;  // the pen's travel lifted, from the page's corner, in the unit:
    double travelAfter = 0;   // the polylines as joined, and as ordered
};

// The drawing of the segments, in the view's line colour on the background the program's
// screen has, as an SVG page of the settings' size with one layer for the colour.
PlotDrawing PlotSvg(const Program& program, const std::vector<ScreenSegment>& segments,
                    const PlotSettings& settings);

}  // namespace trimensa
