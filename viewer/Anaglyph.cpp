#include "viewer/Anaglyph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "console/GraphicsScreen.h"
#include "viewer/Drawing.h"
#include "viewer/PenPath.h"
#include "viewer/Render.h"
#include "viewer/TransformPass.h"
#include "viewer/View.h"

namespace trimensa {
namespace {

constexpr Rgb black{0, 0, 0};
constexpr Rgb red{255, 0, 0};
constexpr Rgb cyan{0, 255, 255};
constexpr Rgb white{255, 255, 255};

// The eye's drawing on the graphics screen: the screen set up anew (its legends) and the lines
// of the projected table, or the lines alone on a cleared screen.
void DrawFromTable(Program& program, bool legends) {
    RunPipeline(program, PipelineStep::screenSetup);
    if (legends)
        return;
    program.console.clearScreen();
    LineDrawing drawing(program);
    for (int i = 1; i <= program.figure.lineCount; ++i)
        drawing.draw(i);
    drawing.finish();
}

// Where the screen is drawn on: a pixel of any colour but the background's.
std::vector<bool> Drawn(const Console& console, int zoom) {
    const IndexedImage picture = IndexedPicture(console, zoom);
    std::vector<bool> drawn(picture.indices.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        drawn[i] = picture.indices[i] != 0;
    return drawn;
}

std::vector<bool> EyeDrawing(Program& program, Eye eye, float separation, int zoom, bool legends) {
    std::vector<SpacePoint> none;
    std::vector<bool> drawn;
    FromEye(program, EyeX(eye, separation), none, [&](Program& seen) {
        DrawFromTable(seen, legends);
        drawn = Drawn(seen.console, zoom);
    });
    return drawn;
}

IndexedImage BlankPicture(int zoom, std::vector<Rgb> palette) {
    IndexedImage picture;
    picture.palette = std::move(palette);
    picture.width = GraphicsScreen::width * zoom;
    picture.height = GraphicsScreen::height * zoom;
    picture.indices.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
    return picture;
}

std::string Hex(Rgb colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.r, colour.g, colour.b);
    return text;
}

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

float EyeX(Eye eye, float separation) {
    return eye == Eye::left ? -separation / 2 : separation / 2;
}

void FromEye(Program& program, float eyeX, std::vector<SpacePoint>& alongside,
             const std::function<void(Program&)>& look) {
    PointTable& points = program.figure.points;
    const PointTable kept = points;
    const std::vector<SpacePoint> keptAlongside = alongside;
    const int count = std::min(program.figure.pointCount, pointCapacity);
    // Only a projection: RenderView leaves no turn pending, and none is made here.
    const float mode = program.view.transformMode;
    program.view.transformMode = 4;
    try {
        // The scene moved by -eyeX puts the eye on the z axis, where the view projects from.
        for (int i = 1; i <= count; ++i)
            points.x[i] -= eyeX;
        for (SpacePoint& point : alongside)
            point[0] -= eyeX;
        TransformPass(program);
        for (int i = 1; i <= count; ++i)
            program.projected.px[i] += eyeX;
        look(program);
    } catch (...) {
        points = kept;
        alongside = keptAlongside;
        program.view.transformMode = mode;
        throw;
    }
    points = kept;
    alongside = keptAlongside;
    program.view.transformMode = mode;
}

IndexedImage EyePicture(Program& program, Eye eye, float separation, int zoom, bool legends) {
    IndexedImage picture = BlankPicture(zoom, {black, white});
    const std::vector<bool> drawn = EyeDrawing(program, eye, separation, zoom, legends);
    for (std::size_t i = 0; i < drawn.size(); ++i)
        picture.indices[i] = drawn[i] ? 1 : 0;
    return picture;
}

IndexedImage AnaglyphPicture(Program& program, float separation, int zoom, bool legends) {
    IndexedImage picture = BlankPicture(zoom, {black, red, cyan, white});
    const std::vector<bool> left = EyeDrawing(program, Eye::left, separation, zoom, legends);
    const std::vector<bool> right = EyeDrawing(program, Eye::right, separation, zoom, legends);
    for (std::size_t i = 0; i < left.size(); ++i)
        picture.indices[i] = static_cast<std::uint8_t>((left[i] ? 1 : 0) | (right[i] ? 2 : 0));
    return picture;
}

PlotDrawing AnaglyphPlot(Program& program, float separation, std::vector<SpacePoint>& corners,
                         const std::vector<std::array<int, 3>>* triangles,
                         const PlotSettings& settings) {
    std::array<std::vector<ScreenSegment>, 2> eyes;
    for (const Eye eye : {Eye::left, Eye::right}) {
        const float eyeX = EyeX(eye, separation);
        FromEye(program, eyeX, corners, [&](Program& seen) {
            // The segments as the eye on the axis sees the moved scene (the parts between a
            // line's ends are projected so), then moved back across the screen.
            const int count = std::min(seen.figure.pointCount, pointCapacity);
            for (int i = 1; i <= count; ++i)
                seen.projected.px[i] -= eyeX;
            std::vector<ScreenSegment> segments =
                triangles ? VisibleSegments(seen, corners, *triangles) : FigureSegments(seen);
            const float shift = seen.view.scaleFactor * eyeX;
            for (ScreenSegment& s : segments) {
                s.x0 += shift;
                s.x1 += shift;
            }
            eyes[eye == Eye::left ? 0 : 1] = std::move(segments);
        });
    }
    // Both eyes' box, fitted into the page within its margins and centred.
    double left = std::numeric_limits<double>::infinity(), top = left;
    double right = -left, bottom = -left;
    std::size_t total = 0;
    for (const std::vector<ScreenSegment>& segments : eyes) {
        total += segments.size();
        for (const ScreenSegment& s : segments) {
            left = std::min({left, double(s.x0), double(s.x1)});
            right = std::max({right, double(s.x0), double(s.x1)});
            top = std::min({top, double(s.y0), double(s.y1)});
            bottom = std::max({bottom, double(s.y0), double(s.y1)});
        }
    }
    const double roomX = settings.pageWidth - 2 * settings.margin;
    const double roomY = settings.pageHeight - 2 * settings.margin;
    const double width = total == 0 ? 0 : right - left;
    const double height = total == 0 ? 0 : bottom - top;
    double scale = 1;
    if (width > 0 || height > 0)
        scale =
            std::min(width > 0 ? roomX / width : INFINITY, height > 0 ? roomY / height : INFINITY);
    const double offsetX = settings.margin + (roomX - scale * width) / 2;
    const double offsetY = settings.margin + (roomY - scale * height) / 2;
    auto page = [&](float x, float y) {
        return PagePoint{offsetX + scale * (x - left), offsetY + scale * (y - top)};
    };
    const PlotUnit unit = settings.unit;
    const std::string unitName = unit == PlotUnit::mm ? "mm" : "in";
    PlotDrawing drawing;
    drawing.svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" width=\"" +
        Number(settings.pageWidth, unit) + unitName + "\" height=\"" +
        Number(settings.pageHeight, unit) + unitName + "\" viewBox=\"0 0 " +
        Number(settings.pageWidth, unit) + " " + Number(settings.pageHeight, unit) + "\">\n";
    const PagePoint home{0, 0};
    // On white paper the pens swap: the red filter before the left eye hides red ink and shows
    // cyan ink dark, so the left eye's lines are drawn in cyan and the right eye's in red (on
    // the screen's black the left eye sees the red lines lit).
    const std::array<const char*, 2> names = {"left eye cyan", "right eye red"};
    const std::array<Rgb, 2> inks = {cyan, red};
    for (std::size_t k = 0; k < 2; ++k) {
        std::vector<PageSegment> onPage;
        for (const ScreenSegment& s : eyes[k])
            onPage.push_back({page(s.x0, s.y0), page(s.x1, s.y1)});
        const std::vector<Polyline> joined = JoinSegments(onPage);
        const std::vector<Polyline> ordered = OrderForTravel(joined, home);
        drawing.segments += eyes[k].size();
        drawing.polylines += joined.size();
        drawing.travelBefore += PenTravel(joined, home);
        drawing.travelAfter += PenTravel(ordered, home);
        // A pen a layer, named as a vector editor shows layers.
        drawing.svg += std::string("<g inkscape:groupmode=\"layer\" inkscape:label=\"") + names[k] +
                       "\" id=\"" + (k == 0 ? "left" : "right") + "\" fill=\"none\" stroke=\"" +
                       Hex(inks[k]) + "\" stroke-width=\"" +
                       (unit == PlotUnit::mm ? "0.3" : "0.012") +
                       "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
        for (const Polyline& polyline : ordered) {
            drawing.svg += "<path d=\"M";
            for (std::size_t i = 0; i < polyline.size(); ++i) {
                drawing.svg += i == 1 ? " L " : " ";
                drawing.svg += Number(polyline[i].x, unit) + "," + Number(polyline[i].y, unit);
            }
            drawing.svg += "\"/>\n";
        }
        drawing.svg += "</g>\n";
    }
    drawing.svg += "</svg>\n";
    return drawing;
}

}  // namespace trimensa
