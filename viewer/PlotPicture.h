#pragma once
// The view as a drawing for a pen plotter: the figure's lines, or a model's own edges, where the
// view projects them (not rounded to pixels), the whole projection (or the part on the screen)
// fitted and centred in the margins of a page, in real units, overlaps drawn once, in the fewest
// strokes, in an order that shortens the pen's travel, one layer a pen; as an SVG or as HPGL.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "program/Program.h"
#include "viewer/HiddenLines.h"
#include "viewer/PenPath.h"

namespace trimensa {

enum class PlotUnit { mm, in };

struct PlotSettings {
    PlotUnit unit = PlotUnit::mm;
    double pageWidth = 210;  // in the unit: A4 upright
    double pageHeight = 297;
    double margin = 10;            // all round; less than half the page's width and height
    std::string stroke = "black";  // an SVG colour: a name or #RRGGBB
    // The page's units to a unit on the screen, for a drawing at a scale of its own (true
    // scale); nothing: the drawing fitted to the page.
    std::optional<double> pagePerScreen;
};

// A segment on the screen in pixels, unrounded: x from the left edge, y down from the top.
struct ScreenSegment {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Whether segments are cut to the 320 x 200 screen (a line off it left out), as the view shows
// them, or kept whole.
enum class ScreenClip { whole, screen };

// How the segments are taken from the view.
struct PlotView {
    ScreenClip clip = ScreenClip::screen;
    // Each point at its x and y, scaled as the view scales, rather than in the view's
    // perspective: a technical view, whose lengths keep their proportions.
    bool orthographic = false;
};

// The figure's lines after RenderView, projected and scaled as the view draws them. Lines that
// name a point outside the tables are left out, as the view leaves them out.
std::vector<ScreenSegment> FigureSegments(const Program& program, const PlotView& view = {});

// The same for the parts of the lines that the triangles of `corners` (turned with the figure
// by RenderView) leave in sight of the view's eye; the parts they hide into `hidden`, when
// given.
std::vector<ScreenSegment> VisibleSegments(const Program& program,
                                           const std::vector<SpacePoint>& corners,
                                           const std::vector<std::array<int, 3>>& triangles,
                                           const PlotView& view = {},
                                           std::vector<ScreenSegment>* hidden = nullptr);

// A model's own lines: `edges` join two of `corners` (numbers from 0), which RenderView turned
// with the figure, projected and scaled as the view projects the figure's points. With
// triangles, only the parts they leave in sight (and those they hide into `hidden`).
std::vector<ScreenSegment> ModelSegments(const Program& program,
                                         const std::vector<SpacePoint>& corners,
                                         const std::vector<std::array<int, 2>>& edges,
                                         const std::vector<std::array<int, 3>>& triangles,
                                         const PlotView& view,
                                         std::vector<ScreenSegment>* hidden = nullptr);

// The pen's paths on the page: the strokes of each layer, in the order the pen draws them.
struct PlotLayer {
    int pen = 1;
    bool dashed = false;  // hidden lines
    std::vector<Polyline> strokes;
};

struct PlotDrawing {
    std::vector<PlotLayer> layers;
    std::size_t segments = 0;      // drawn, overlaps once
    std::size_t polylines = 0;     // as the segments join in their own order
    std::size_t strokes = 0;       // the fewest
    double travelBefore = 0;       // the pen's travel lifted, from the page's corner, in the unit:
    double travelAfter = 0;        // the polylines as joined, and the strokes as ordered
    double width = 0, height = 0;  // the drawing's size on the page
    bool fits = true;              // at its own scale, within the margins
    std::string svg;               // a drawing that writes its SVG itself (in depth)
};

// The segments fitted and centred in the page's margins (or at the settings' scale, centred),
// overlaps merged, in the fewest strokes, ordered for the pen: a layer for pen 1, and when
// there are hidden segments a dashed layer of them for pen 2, without what the seen ones draw.
PlotDrawing PlanPlot(const std::vector<ScreenSegment>& segments,
                     const std::vector<ScreenSegment>& hidden, const PlotSettings& settings);

// The drawing as an SVG page of the settings' size, a layer for each pen, in the settings'
// stroke.
std::string PlotSvg(const PlotDrawing& drawing, const PlotSettings& settings);

// A pen plotter that speaks HPGL: its name, the page it takes when none is asked for (in mm,
// as it lies in the plotter: x along the width), where its coordinates start, and its pens.
struct HpglDevice {
    const char* name;
    const char* plotter;  // as its maker names it
    double pageWidth, pageHeight;
    bool centred;  // the origin at the page's centre, else at its lower left corner
    int pens;
};

// The profiles of common plotters, the first the plain one (A4 across, the origin at the lower
// left).
const std::vector<HpglDevice>& HpglDevices();

struct HpglSettings {
    const HpglDevice* device = nullptr;  // nothing: the first
    std::optional<int> penSpeed;         // centimetres a second (VS), when asked
};

// Plotter units a millimetre: HP's plotters count 0.025 mm.
inline constexpr double plotterUnitsPerMillimetre = 40;

// The drawing as HPGL for the page of the settings: the same strokes as PlotSvg draws, in
// plotter units (x to the right, y up, from the device's origin), each layer with its pen (SP),
// each stroke a move with the pen up (PU) and its lines with the pen down (PD).
std::string PlotHpgl(const PlotDrawing& drawing, const PlotSettings& settings,
                     const HpglSettings& hpgl);

}  // namespace trimensa
