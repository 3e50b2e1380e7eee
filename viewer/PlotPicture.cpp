/*
 * Turns the lines of a figure or a model into flat segments on the screen, plans those as pen
 * strokes on a page, and writes the plan out as SVG or HPGL text. Segments come from the program's
 * own lines, from those lines with triangles hiding parts of them, or from a model's edges with
 * its outline added; each way ends in the same scaling and clipping, so PlanPlot takes them alike,
 * in screen coordinates with y going down. PlanPlot scales them to the page, then merges, joins
 * and orders them. Both writers must be given the settings the plan was made with, since its
 * points are in that page's unit.
 */
#include "viewer/PlotPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "console/GraphicsInk.h"
#include "console/GraphicsScreen.h"
#include "console/ScreenImage.h"
#include "viewer/Drawing.h"
#include "viewer/PenPath.h"
#include "viewer/Projection.h"

namespace trimensa {
namespace {

constexpr float centreColumn = 160;
constexpr float centreRow = 100;

bool Projected(int point) {
    // Both bounds are let through, so a caller goes on to index the point tables with anything
    // from 0 to pointCapacity inclusive.
    return point >= 0 && point <= pointCapacity;
}

// The part of the segment inside the screen (Liang and Barsky); false when none is.
bool ClipToScreen(ScreenSegment& s) {
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    double begin = 0, end = 1;
    // One row for each screen edge: the point at t along the segment is on the inner side of it
    // while p * t <= q. A segment from x = -80 to x = 80 has p = -160 and q = -80 at the left
    // edge, so it enters at t = 0.5, where x is 0.
    const std::array<std::pair<double, double>, 4> edges = {{
        {-dx, s.x0 - 0.0},
        {dx, GraphicsScreen::width - static_cast<double>(s.x0)},
        {-dy, s.y0 - 0.0},
        {dy, GraphicsScreen::height - static_cast<double>(s.y0)},
    }};
    for (const auto& [p, q] : edges) {
        // A segment parallel to this edge never crosses it, so it is either wholly outside or not
        // limited by it; this also keeps p = 0 out of the division. A segment of no length takes
        // this way at each edge and stays if its point is inside.
        if (p == 0) {
            if (q < 0)
                return false;
            continue;
        }
        const double t = q / p;
        // With p negative the segment comes in over this edge, so the latest entry counts; with p
        // positive it goes out, so the earliest exit does. Entry after exit means that no part is
        // inside.
        if (p < 0)
            begin = std::max(begin, t);
        else
            end = std::min(end, t);
        if (begin > end)
            return false;
    }
    // Both new ends are measured from the old first end, which the first block may overwrite,
    // hence the copy.
    const ScreenSegment whole = s;
    // The ends that lie on the screen keep their values exactly, so that lines meeting at a
    // point still meet there.
    if (begin > 0) {
        s.x0 = static_cast<float>(whole.x0 + begin * dx);
        s.y0 = static_cast<float>(whole.y0 + begin * dy);
    }
    if (end < 1) {
        s.x1 = static_cast<float>(whole.x0 + end * dx);
        s.y1 = static_cast<float>(whole.y0 + end * dy);
    }
    // NaN fails each comparison above and so gets through the loop, and an infinite end can turn
    // into NaN when it is moved; both are turned away here.
    return std::isfinite(s.x0) && std::isfinite(s.y0) && std::isfinite(s.x1) && std::isfinite(s.y1);
}

double Distance(const PagePoint& a, const PagePoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Whether the segment is to be drawn. With the screen clip it is also shortened in place, so
// callers must store the segment after this call, not before; otherwise only its coordinates are
// checked and it may reach beyond the screen.
bool Kept(ScreenSegment& segment, ScreenClip clip) {
    if (clip == ScreenClip::screen)
        return ClipToScreen(segment);
    return std::isfinite(segment.x0) && std::isfinite(segment.y0) && std::isfinite(segment.x1) &&
           std::isfinite(segment.y1);
}

// The projection's origin falls on the centre point, and y is turned over because screen rows go
// down: at scale 2 the point (10, 5) lands at (180, 90).
ScreenSegment OnScreen(float scale, ProjectedPoint from, ProjectedPoint to) {
    return {centreColumn + scale * from.px, centreRow - scale * from.py,
            centreColumn + scale * to.px, centreRow - scale * to.py};
}

// Writes a length with no needless characters: three decimals for millimetres, four otherwise,
// then trailing zeros and a bare point taken off. The format puts in a decimal point, which stops
// the erasing before it reaches the whole part: 210 goes "210.000", "210.", "210". A tiny negative
// such as -0.0001 mm ends as "-0" and is written as "0".
std::string Number(double value, PlotUnit unit) {
    char text[32];
    std::snprintf(text, sizeof text, unit == PlotUnit::mm ? "%.3f" : "%.4f", value);
    std::string number = text;
    number.erase(number.find_last_not_of('0') + 1);
    if (number.back() == '.')
        number.pop_back();
    return number == "-0" ? "0" : number;
}

}  // namespace

// The figure's lines as a wire drawing, with nothing hidden, in the order of their numbers, which
// start at 1. The perspective view reads the projected table as it stands and computes nothing
// anew, so that table must be up to date with the points.
std::vector<ScreenSegment> FigureSegments(const Program& program, const PlotView& view) {
    std::vector<ScreenSegment> segments;
    const ProjectedTable& table = program.projected;
    const PointTable& points = program.figure.points;
    for (int i = 1; i <= program.figure.lineCount; ++i) {
        const int from = program.figure.lines.fromPoint[i];
        const int to = program.figure.lines.toPoint[i];
        // Checked before either number is used as an index; a line with an end out of range is
        // left out without a word.
        if (!Projected(from) || !Projected(to))
            continue;
        ScreenSegment segment =
            view.orthographic ? OnScreen(program.view.scaleFactor, {points.x[from], points.y[from]},
                                         {points.x[to], points.y[to]})
                              : OnScreen(program.view.scaleFactor, {table.px[from], table.py[from]},
                                         {table.px[to], table.py[to]});
        if (Kept(segment, view.clip))
            segments.push_back(segment);
    }
    return segments;
}

namespace {

// The parts of `lines` that the triangles leave in sight, and those they hide, on the screen;
// `end` gives a line's end as the view projects it (0 its first, 1 its second).
template <typename End>
void SeenAndHidden(const Program& program, const std::vector<SpaceSegment>& lines,
                   const std::vector<SpacePoint>& corners,
                   const std::vector<std::array<int, 3>>& triangles, const PlotView& view,
                   const End& end, std::vector<ScreenSegment>& seen,
                   std::vector<ScreenSegment>* hidden) {
    const float eyeZ = program.view.eyeZ;
    const float scale = program.view.scaleFactor;
    // The point at t along a line, projected. Exactly 0 or 1 goes to `end`, so that uncut ends
    // agree to the last bit with other lines meeting there. A point between is found in space and
    // projected afterwards, because perspective does not keep proportions: the middle of a line in
    // space is in general not the middle of its picture.
    auto point = [&](std::size_t line, float t) -> ProjectedPoint {
        if (t == 0 || t == 1)
            return end(line, t == 1);
        const SpaceSegment& s = lines[line];
        const auto along = [t](float a, float b) { return a + t * (b - a); };
        const float x = along(s.from[0], s.to[0]), y = along(s.from[1], s.to[1]);
        return view.orthographic ? ProjectedPoint{x, y}
                                 : ProjectPoint(x, y, along(s.from[2], s.to[2]), eyeZ);
    };
    auto keep = [&](std::vector<ScreenSegment>& into, std::size_t line, float begin, float end) {
        ScreenSegment segment = OnScreen(scale, point(line, begin), point(line, end));
        if (Kept(segment, view.clip))
            into.push_back(segment);
    };
    const std::vector<SegmentPart> parts =
        VisibleParts(lines, corners, triangles, eyeZ, view.orthographic);
    // What is not seen of a line is hidden: the gaps between its parts, in their order.
    std::size_t line = 0;
    // `line` and `at` are a cursor: whatever lies before that place has been dealt with already.
    // This relies on the parts coming sorted by line and, within a line, from its first end to its
    // last.
    float at = 0;
    auto hideTo = [&](std::size_t upTo, float t) {
        for (; line < upTo; ++line, at = 0) {
            if (hidden && at < 1 - 1e-4F)
                keep(*hidden, line, at, 1);
        }
        // (A gap left by a sliver of a part is no hidden line.)
        if (hidden && t > at + 1e-4F)
            keep(*hidden, line, at, t);
    };
    for (const SegmentPart& part : parts) {
        hideTo(static_cast<std::size_t>(part.segment), part.begin);
        keep(seen, line, part.begin, part.end);
        at = part.end;
    }
    // Hides the rest of the last line that has a part, and the lines after it; with t = 0 the gap
    // step at the end adds nothing.
    hideTo(lines.size(), 0);
}

}  // namespace

// The figure's lines with the triangles hiding what is behind them. Hiding is worked out from the
// points in space, while uncut ends are taken from the same tables as in FigureSegments, so both
// give the same ends. `hidden` may be null when the hidden parts are not wanted; it is added to,
// not emptied first.
std::vector<ScreenSegment> VisibleSegments(const Program& program,
                                           const std::vector<SpacePoint>& corners,
                                           const std::vector<std::array<int, 3>>& triangles,
                                           const PlotView& view,
                                           std::vector<ScreenSegment>* hidden) {
    const PointTable& points = program.figure.points;
    const ProjectedTable& table = program.projected;
    std::vector<SpaceSegment> lines;
    std::vector<std::array<int, 2>> ends;
    for (int i = 1; i <= program.figure.lineCount; ++i) {
        const int from = program.figure.lines.fromPoint[i];
        const int to = program.figure.lines.toPoint[i];
        if (!Projected(from) || !Projected(to))
            continue;
        lines.push_back({{points.x[from], points.y[from], points.z[from]},
                         {points.x[to], points.y[to], points.z[to]}});
        // Filled in step with `lines`: a figure line skipped above is missing from both, so one
        // index serves for the two.
        ends.push_back({from, to});
    }
    // A line's own ends as the view projected them.
    auto end = [&](std::size_t line, bool second) -> ProjectedPoint {
        const int p = ends[line][second ? 1 : 0];
        return view.orthographic ? ProjectedPoint{points.x[p], points.y[p]}
                                 : ProjectedPoint{table.px[p], table.py[p]};
    };
    std::vector<ScreenSegment> segments;
    SeenAndHidden(program, lines, corners, triangles, view, end, segments, hidden);
    return segments;
}

namespace {

// The edges, and those of the triangles where the surface turns away from the eye (its outline
// as the eye sees it, which a smooth surface of flat edges shows only so): an edge of two
// triangles whose third corners lie on one side of the plane through the eye and the edge (from
// afar, the plane through the edge along z), whichever way each is wound.
std::vector<std::array<int, 2>> WithOutline(const std::vector<std::array<int, 2>>& edges,
                                            const std::vector<SpacePoint>& corners,
                                            const std::vector<std::array<int, 3>>& triangles,
                                            float eyeZ, bool orthographic) {
    // One side of one triangle: the edge it lies on and the triangle's corner off that edge.
    struct Side {
        std::uint64_t key;
        int third;
    };
    // The smaller corner number goes in the upper half, so an edge has one key in either
    // direction: 7 to 3 and 3 to 7 both give 3 << 32 | 7. The step through 32 bits keeps a
    // number's sign from spreading over the other half.
    auto key = [](int a, int b) {
        const auto low = static_cast<std::uint64_t>(static_cast<std::uint32_t>(std::min(a, b)));
        const auto high = static_cast<std::uint64_t>(static_cast<std::uint32_t>(std::max(a, b)));
        return low << 32 | high;
    };
    std::vector<Side> sides;
    sides.reserve(triangles.size() * 3);
    for (const std::array<int, 3>& t : triangles) {
        for (int k = 0; k < 3; ++k)
            sides.push_back({key(t[k], t[(k + 1) % 3]), t[(k + 2) % 3]});
    }
    // Brings the sides that share an edge next to one another, so that the loop below need only
    // look at neighbours.
    std::sort(sides.begin(), sides.end(),
              [](const Side& a, const Side& b) { return a.key < b.key; });
    // Sorted for the binary search below, which keeps an outline edge that is already among
    // `edges` from being drawn twice.
    std::vector<std::uint64_t> drawn;
    drawn.reserve(edges.size());
    for (const auto& [a, b] : edges)
        drawn.push_back(key(a, b));
    std::sort(drawn.begin(), drawn.end());
    std::vector<std::array<int, 2>> all = edges;
    for (std::size_t i = 0; i + 1 < sides.size(); ++i) {
        // Only an edge of exactly two triangles has an inside and an outside to turn between.
        if (sides[i].key != sides[i + 1].key ||
            (i + 2 < sides.size() && sides[i + 2].key == sides[i].key) ||
            (i > 0 && sides[i - 1].key == sides[i].key))
            continue;
        const int p = static_cast<int>(sides[i].key >> 32);
        const int q = static_cast<int>(sides[i].key & 0xFFFFFFFFU);
        const SpacePoint& a = corners[p];
        const SpacePoint& b = corners[q];
        // A point the plane passes through: the eye on the z axis, or from afar the edge's own
        // first corner.
        const std::array<double, 3> from = orthographic ? std::array<double, 3>{a[0], a[1], a[2]}
                                                        : std::array<double, 3>{0, 0, eyeZ};
        const std::array<double, 3> u{a[0] - from[0], a[1] - from[1], a[2] - from[2]};
        const std::array<double, 3> v =
            orthographic ? std::array<double, 3>{0, 0, 1}
                         : std::array<double, 3>{b[0] - from[0], b[1] - from[1], b[2] - from[2]};
        // From afar `u` is zero, as `from` is the corner itself, so the edge's direction takes its
        // place in the cross product.
        const std::array<double, 3> w =
            orthographic ? std::array<double, 3>{b[0] - a[0], b[1] - a[1], b[2] - a[2]} : u;
        // The plane's normal: through the eye, a and b; from afar, along b - a and z.
        const std::array<double, 3> n =
            orthographic
                ? std::array<double, 3>{w[1] * v[2] - w[2] * v[1], w[2] * v[0] - w[0] * v[2],
                                        w[0] * v[1] - w[1] * v[0]}
                : std::array<double, 3>{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                                        u[0] * v[1] - u[1] * v[0]};
        // Only the sign matters: it says on which side of the plane the corner lies. The size
        // grows with the length of the normal and is not a distance.
        auto side = [&](int corner) {
            const SpacePoint& c = corners[corner];
            return n[0] * (c[0] - from[0]) + n[1] * (c[1] - from[1]) + n[2] * (c[2] - from[2]);
        };
        // Values of 2 and 3 have a positive product, so both triangles lie on one side and the
        // surface turns away here; 2 and -3 mean that it carries on across the edge. A third
        // corner exactly in the plane gives 0 and adds no edge.
        const double first = side(sides[i].third), second = side(sides[i + 1].third);
        if (first * second > 0 && !std::binary_search(drawn.begin(), drawn.end(), sides[i].key))
            all.push_back({p, q});
        // The next side is this edge's other half, so the pair is passed over together.
        ++i;
    }
    return all;
}

}  // namespace

// A model's edges as the view shows them. Edges and triangles must hold valid indices into
// `corners`, since none are checked here.
std::vector<ScreenSegment> ModelSegments(const Program& program,
                                         const std::vector<SpacePoint>& corners,
                                         const std::vector<std::array<int, 2>>& edges,
                                         const std::vector<std::array<int, 3>>& triangles,
                                         const PlotView& view, std::vector<ScreenSegment>* hidden) {
    const float eyeZ = program.view.eyeZ;
    const float scale = program.view.scaleFactor;
    // Each corner projected once: an edge's ends are where its corners are, to the last bit, so
    // that edges meeting at a corner meet on the page.
    std::vector<ProjectedPoint> at(corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        at[i] = view.orthographic ? ProjectedPoint{corners[i][0], corners[i][1]}
                                  : ProjectPoint(corners[i][0], corners[i][1], corners[i][2], eyeZ);
    }
    std::vector<ScreenSegment> segments;
    // Without triangles nothing can hide an edge and there is no outline, so the edges are drawn
    // as wires and `hidden` is left untouched.
    if (triangles.empty()) {
        segments.reserve(edges.size());
        for (const auto& [from, to] : edges) {
            ScreenSegment segment = OnScreen(scale, at[from], at[to]);
            if (Kept(segment, view.clip))
                segments.push_back(segment);
        }
        return segments;
    }
    const std::vector<std::array<int, 2>> all =
        WithOutline(edges, corners, triangles, eyeZ, view.orthographic);
    std::vector<SpaceSegment> lines;
    lines.reserve(all.size());
    for (const auto& [from, to] : all)
        lines.push_back({corners[from], corners[to]});
    // `lines` was built from `all` one for one, so a line's index finds its corners, and with them
    // the points projected once above.
    auto end = [&](std::size_t line, bool second) { return at[all[line][second ? 1 : 0]]; };
    SeenAndHidden(program, lines, corners, triangles, view, end, segments, hidden);
    return segments;
}

// Makes the page's plan: places the segments, drops dots, merges overlaps, then finds the strokes
// and their order, the seen layer before the hidden one. The counts and travel of the plain joined
// segments are kept beside those of the final strokes, so the two can be compared.
PlotDrawing PlanPlot(const std::vector<ScreenSegment>& segments,
                     const std::vector<ScreenSegment>& hidden, const PlotSettings& settings) {
    // The drawing's box on the screen, fitted into the page within its margins and centred.
    double left = std::numeric_limits<double>::infinity(), top = left;
    double right = -left, bottom = -left;
    for (const std::vector<ScreenSegment>* layer : {&segments, &hidden}) {
        for (const ScreenSegment& s : *layer) {
            left = std::min({left, double(s.x0), double(s.x1)});
            right = std::max({right, double(s.x0), double(s.x1)});
            top = std::min({top, double(s.y0), double(s.y1)});
            bottom = std::max({bottom, double(s.y0), double(s.y1)});
        }
    }
    // With no segments the box is still at its infinite starting values, and right - left would be
    // minus infinity.
    const bool empty = segments.empty() && hidden.empty();
    const double roomX = settings.pageWidth - 2 * settings.margin;
    const double roomY = settings.pageHeight - 2 * settings.margin;
    const double width = empty ? 0 : right - left;
    const double height = empty ? 0 : bottom - top;
    double scale = 1;
    // A flat drawing has no say in the direction where it has no size, and a single point keeps
    // scale 1. Otherwise the tighter direction wins: a 320 by 200 drawing in a room of 277 by 190
    // gets min(0.8656, 0.95) = 0.8656 and fills the width.
    if (width > 0 || height > 0)
        scale =
            std::min(width > 0 ? roomX / width : INFINITY, height > 0 ? roomY / height : INFINITY);
    PlotDrawing drawing;
    // A scale that is given replaces the fitted one even when the drawing then overruns its room;
    // `fits` reports that, and the drawing stays centred, reaching equally far over opposite
    // margins.
    if (settings.pagePerScreen) {
        scale = *settings.pagePerScreen;
        // A hair over the room is what the page's numbers round away.
        const double hair = settings.unit == PlotUnit::mm ? 1e-3 : 1e-3 / 25.4;
        drawing.fits = scale * width <= roomX + hair && scale * height <= roomY + hair;
    }
    drawing.width = scale * width;
    drawing.height = scale * height;
    const double offsetX = settings.margin + (roomX - scale * width) / 2;
    const double offsetY = settings.margin + (roomY - scale * height) / 2;
    auto page = [&](float x, float y) {
        return PagePoint{offsetX + scale * (x - left), offsetY + scale * (y - top)};
    };
    // What lies on one line within a thousandth of a millimetre is one line, and a segment no
    // longer is a dot the pen need not make (an edge seen end on).
    const double tolerance = settings.unit == PlotUnit::mm ? 1e-3 : 1e-3 / 25.4;
    auto onPage = [&](const std::vector<ScreenSegment>& from) {
        std::vector<PageSegment> placed;
        placed.reserve(from.size());
        for (const ScreenSegment& s : from) {
            const PageSegment segment{page(s.x0, s.y0), page(s.x1, s.y1)};
            if (Distance(segment.from, segment.to) > tolerance)
                placed.push_back(segment);
        }
        return placed;
    };
    const std::vector<PageSegment> seen = onPage(segments);
    const PagePoint home{0, 0};
    // Joined only for the figures before improvement; the strokes that are drawn come from the
    // merged segments below.
    const std::vector<Polyline> joined = JoinSegments(seen);
    drawing.polylines = joined.size();
    drawing.travelBefore = PenTravel(joined, home);
    // Merging has to come before the strokes are found: overlapping lines would be drawn twice,
    // and FewestStrokes joins only at exactly equal points, which the cuts at the overlaps' ends
    // provide.
    const std::vector<PageSegment> merged = MergeOverlaps(seen, tolerance);
    drawing.segments = merged.size();
    PlotLayer layer;
    layer.strokes = OrderForTravel(FewestStrokes(merged), home);
    drawing.strokes = layer.strokes.size();
    // Where the pen stands after the seen layer, from which the hidden layer's order and travel
    // start. It is read here because the layer is moved away below.
    PagePoint pen = layer.strokes.empty() ? home : layer.strokes.back().back();
    drawing.travelAfter = PenTravel(layer.strokes, home);
    drawing.layers.push_back(std::move(layer));
    if (!hidden.empty()) {
        // A hidden line where a seen one runs is not drawn: the seen one is.
        const std::vector<PageSegment> behind =
            LeaveOutCovered(MergeOverlaps(onPage(hidden), tolerance), merged, tolerance);
        PlotLayer dashed;
        dashed.pen = 2;
        dashed.dashed = true;
        // Unlike the seen layer's, these figures from before ordering already leave out overlaps
        // and covered stretches.
        const std::vector<Polyline> joinedHidden = JoinSegments(behind);
        dashed.strokes = OrderForTravel(FewestStrokes(behind), pen);
        drawing.polylines += joinedHidden.size();
        drawing.travelBefore += PenTravel(joinedHidden, pen);
        drawing.segments += behind.size();
        drawing.strokes += dashed.strokes.size();
        drawing.travelAfter += PenTravel(dashed.strokes, pen);
        drawing.layers.push_back(std::move(dashed));
    }
    return drawing;
}

// The view box is as large as the page in the page's own unit, so points go into the paths
// unscaled. Each layer becomes a group, and each stroke a path of its own.
std::string PlotSvg(const PlotDrawing& drawing, const PlotSettings& settings) {
    const PlotUnit unit = settings.unit;
    const std::string unitName = unit == PlotUnit::mm ? "mm" : "in";
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" width=\"" +
        Number(settings.pageWidth, unit) + unitName + "\" height=\"" +
        Number(settings.pageHeight, unit) + unitName + "\" viewBox=\"0 0 " +
        Number(settings.pageWidth, unit) + " " + Number(settings.pageHeight, unit) + "\">\n";
    // One layer a pen, named as a vector editor shows layers.
    for (const PlotLayer& layer : drawing.layers) {
        const bool mm = unit == PlotUnit::mm;
        // Width and dashes are in page units, so inches need their own numbers for about the same
        // look: 0.012 in is roughly 0.3 mm, and 0.08 in roughly 2 mm.
        svg +=
            "<g inkscape:groupmode=\"layer\" inkscape:label=\"" + std::to_string(layer.pen) + " " +
            settings.stroke + (layer.dashed ? " hidden" : "") + "\" id=\"layer" +
            std::to_string(layer.pen) + "\" fill=\"none\" stroke=\"" + settings.stroke +
            "\" stroke-width=\"" + (mm ? "0.3" : "0.012") +
            "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"" +
            (layer.dashed ? (mm ? " stroke-dasharray=\"2,1.5\"" : " stroke-dasharray=\"0.08,0.06\"")
                          : "") +
            ">\n";
        for (const Polyline& polyline : layer.strokes) {
            svg += "<path d=\"M";
            for (std::size_t i = 0; i < polyline.size(); ++i) {
                // The L stands once, before the second point, and holds for those that follow: (0,
                // 0), (10, 0), (10, 5) gives "M 0,0 L 10,0 10,5".
                svg += i == 1 ? " L " : " ";
                svg += Number(polyline[i].x, unit) + "," + Number(polyline[i].y, unit);
            }
            svg += "\"/>\n";
        }
        svg += "</g>\n";
    }
    svg += "</svg>\n";
    return svg;
}

// Built at the first call and kept until the program ends, so pointers to its entries stay good.
// The first entry is the one PlotHpgl falls back on when no device is chosen, so its place
// matters.
const std::vector<HpglDevice>& HpglDevices() {
    static const std::vector<HpglDevice> devices = {
        {"hpgl", "any plotter that speaks HPGL", 297, 210, false, 8},
        {"hp7475a", "HP 7475A", 297, 210, false, 6},
        {"hp7440a", "HP 7440A ColorPro", 297, 210, false, 8},
        {"hp7550a", "HP 7550A", 420, 297, false, 8},
        {"hp7586b", "HP 7586B DraftMaster", 841, 594, true, 8},
        {"dxy1300", "Roland DXY-1300", 420, 297, false, 8},
    };
    return devices;
}

std::string PlotHpgl(const PlotDrawing& drawing, const PlotSettings& settings,
                     const HpglSettings& hpgl) {
    const HpglDevice& device = hpgl.device ? *hpgl.device : HpglDevices().front();
    // Plotter units in one page unit; a page in inches goes through millimetres first.
    const double perUnit = (settings.unit == PlotUnit::mm ? 1 : 25.4) * plotterUnitsPerMillimetre;
    const double width = settings.pageWidth * perUnit, height = settings.pageHeight * perUnit;
    // The page's top left corner (where the drawing's y starts, going down) in plotter units.
    const double originX = device.centred ? -width / 2 : 0;
    // Plotter y goes up while page y goes down, so the page's top is the high end and `place`
    // subtracts. On a centred device an 841 by 594 mm page has its top left corner 420.5 mm left
    // of the origin and 297 mm above it.
    const double originY = device.centred ? height / 2 : height;
    auto place = [&](const PagePoint& p) {
        // Rounded to the nearest whole unit, so points that are equal on the page stay equal in
        // the output.
        const auto x = static_cast<long>(std::lround(originX + p.x * perUnit));
        const auto y = static_cast<long>(std::lround(originY - p.y * perUnit));
        return std::to_string(x) + "," + std::to_string(y);
    };
    std::string out = "IN;\n";
    for (const PlotLayer& layer : drawing.layers) {
        // Kept within the pens the device has: pen 9 on a device with 6 becomes 6. It never gets
        // down to 0, which would put the pen away.
        out += "SP" + std::to_string(std::clamp(layer.pen, 1, device.pens)) + ";\n";
        // A dashed line: dashes and gaps of a pattern 1 % of the page's diagonal long.
        out += layer.dashed ? "LT2,1;\n" : "LT;\n";
        if (hpgl.penSpeed)
            out += "VS" + std::to_string(*hpgl.penSpeed) + ";\n";
        for (const Polyline& stroke : layer.strokes) {
            // Travels to the stroke's first point with the pen up, then draws through the others
            // in one command, as in "PU0,0;" and "PD400,0,400,200;". A stroke must have at least
            // one point.
            out += "PU" + place(stroke.front()) + ";\nPD";
            for (std::size_t i = 1; i < stroke.size(); ++i)
                out += (i == 1 ? "" : ",") + place(stroke[i]);
            out += ";\n";
        }
    }
    // The pen put back and the carriage parked.
    out += "PU;\nSP0;\n";
    return out;
}

}  // namespace trimensa
