#include "viewer/Render.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "console/GraphicsScreen.h"
#include "viewer/Drawing.h"
#include "viewer/TransformPass.h"
#include "viewer/Turn.h"
#include "viewer/View.h"

namespace trimensa {
namespace {

// The direction whose angle is taken as typed: D about X, R about Y, CC about Z.
int DirectionCode(Axis axis) {
    switch (axis) {
        case Axis::x:
            return 2;
        case Axis::y:
            return 4;
        case Axis::z:
            return 6;
    }
    // Reached only by a value outside the enumeration, which is treated as Y.
    return 4;
}

std::string Hex(Rgb colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.r, colour.g, colour.b);
    return text;
}

// A legend as text over its cells of the text grid (8x8 pixels each).
std::string LegendText(const KeyLegend& legend) {
    // Columns and rows count from 1. A legend at column 1, row 25 starts at x 0 with its baseline
    // at y 199, one pixel above the cell's bottom. textLength holds each character to 8 units
    // whatever font the viewer picks.
    std::string svg = "<text x=\"";
    svg += std::to_string((legend.column - 1) * 8);
    svg += "\" y=\"";
    svg += std::to_string(legend.row * 8 - 1);
    svg += "\" textLength=\"";
    svg += std::to_string(legend.text.size() * 8);
    svg += "\" lengthAdjust=\"spacingAndGlyphs\">";
    svg += legend.text;
    svg += "</text>\n";
    return svg;
}

// Each point's picture its own x and y, without the perspective: an orthographic view.
void ProjectOrthographically(Program& program) {
    const PointTable& points = program.figure.points;
    for (int i = 1; i <= program.figure.pointCount; ++i) {
        program.projected.px[i] = points.x[i];
        program.projected.py[i] = points.y[i];
    }
}

// The view's lines drawn again as the settings want them once the pipeline has drawn them: on a
// screen cleared to its background without the legends, and orthographic, as the drawLines step
// draws them.
void Settle(Program& program, const RenderSettings& settings) {
    if (settings.legends && !settings.orthographic)
        return;
    if (settings.orthographic)
        ProjectOrthographically(program);
    if (settings.legends)
        ScreenSetup(program);
    else
        program.console.clearScreen();
    LineDrawing drawing(program);
    for (int i = 1; i <= program.figure.lineCount; ++i)
        drawing.draw(i);
    drawing.finish();
}

// The SVG up to the lines: the background and the legends.
std::string SvgHead(const Program& program, bool legends) {
    // The svg element is left open: the caller adds the lines and closes it.
    const int background = program.console.graphicsScreen().background();
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 320 200\" width=\"320\" "
        "height=\"200\">\n"
        "<rect width=\"320\" height=\"200\" fill=\"" +
        Hex(GraphicsColour(0, background)) + "\"/>\n";
    if (!legends)
        return svg;
    // The legends first: the lines are drawn over them, as on the screen.
    svg += "<g id=\"legends\" font-family=\"monospace\" font-size=\"8\" fill=\"" +
           Hex(GraphicsColour(GraphicsScreen::textColour, background)) + "\">\n";
    for (const KeyLegend& legend : viewLegends)
        svg += LegendText(legend);
    svg += "</g>\n";
    return svg;
}

std::string LineStyle(const Program& program) {
    const int background = program.console.graphicsScreen().background();
    // The leading space separates these attributes from the id before them. They go on the group,
    // and each line inherits them.
    return " stroke=\"" + Hex(GraphicsColour(viewLineColour, background)) +
           "\" stroke-width=\"1\" stroke-linecap=\"square\"";
}

// F2's steps: 1 to 20 in halves.
constexpr float leastScale = 1, mostScale = 20;

// The largest of F2's steps at which a picture reaching `right`, `left`, `up` and `down` of the
// screen's centre at scale 1 stays on the screen, above the legends when they are shown.
float FittingScale(double right, double left, double up, double down, bool legends) {
    // Columns 0 to 319 and rows 0 to 199 about the centre at (160, 100); the legends take the
    // text grid's last two rows, 16 pixels.
    const double below = legends ? 99.0 - 2 * 8 : 99.0;
    double most = mostScale;
    for (const auto& [reach, room] : {std::pair{right, 159.0}, std::pair{left, 160.0},
                                      std::pair{up, 100.0}, std::pair{down, below}}) {
        if (reach > 0)
            most = std::min(most, room / reach);
    }
    return std::clamp(static_cast<float>(std::floor(most * 2) / 2), leastScale, mostScale);
}

// For the figure as it is projected now.
float ScaleToFit(const Program& program, bool legends) {
    double right = 0, left = 0, up = 0, down = 0;
    const ProjectedTable& table = program.projected;
    for (int i = 1; i <= program.figure.lineCount; ++i) {
        for (const int p : {program.figure.lines.fromPoint[i], program.figure.lines.toPoint[i]}) {
            if (p < 0 || p > pointCapacity)
                continue;
            right = std::max(right, double(table.px[p]));
            left = std::max(left, -double(table.px[p]));
            up = std::max(up, double(table.py[p]));
            down = std::max(down, -double(table.py[p]));
        }
    }
    return FittingScale(right, left, up, down, legends);
}

// For every turn of the figure about the view's centre: its sphere there, at its nearest.
float ScaleToFitTurning(const Program& program, const RenderSettings& settings) {
    const bool legends = settings.legends;
    const ViewState& view = program.view;
    double radius = 0;
    const PointTable& points = program.figure.points;
    for (int i = 1; i <= program.figure.lineCount; ++i) {
        for (const int p : {program.figure.lines.fromPoint[i], program.figure.lines.toPoint[i]}) {
            if (p < 0 || p > pointCapacity)
                continue;
            radius = std::max(radius, std::hypot(double(points.x[p]) - view.centreX,
                                                 double(points.y[p]) - view.centreY,
                                                 double(points.z[p]) - view.centreZ));
        }
    }
    const double nearest = view.centreZ - radius;
    const double distance = double(view.eyeZ) - nearest;
    // Nearer than the eye's own distance: the sphere reaches the eye; no step keeps it in.
    if (!(distance < 0) && !settings.orthographic)
        return leastScale;
    const double factor = settings.orthographic ? 1 : view.eyeZ / distance;
    return FittingScale(factor * (view.centreX + radius), factor * (radius - view.centreX),
                        factor * (view.centreY + radius), factor * (radius - view.centreY),
                        legends);
}

}  // namespace

void RenderView(Program& program, const RenderSettings& settings) {
    // An empty list, so the turns move nothing but the figure.
    std::vector<std::array<float, 3>> none;
    RenderView(program, settings, none);
}

void RenderView(Program& program, const RenderSettings& settings,
                std::vector<std::array<float, 3>>& alongside) {
    // Without a front end no key can cut a drawing short: each run draws to its end.
    RunPipeline(program, PipelineStep::resetBounds);
    for (const RenderTurn& turn : settings.turns) {
        PrepareTurn(program.view, DirectionCode(turn.axis), turn.degrees);
        // The pipeline's transform pass turns the figure with the view as it stands now.
        TurnAlong(program.view, alongside);
        RunPipeline(program, PipelineStep::transformPass);
    }
    if (settings.orthographic)
        ProjectOrthographically(program);
    if (settings.scale || (settings.fitScale && program.figure.lineCount > 0)) {
        program.view.scaleFactor = settings.scale.value_or(ScaleToFit(program, settings.legends));
        RunPipeline(program, PipelineStep::transformPass);
    }
    if (settings.background) {
        program.view.backgroundColour = static_cast<float>(*settings.background);
        RunPipeline(program, PipelineStep::screenSetup);
    }
    Settle(program, settings);
}

void RenderTurntable(Program& program, const RenderSettings& settings, Axis axis, int frames,
                     const std::function<void(const Program&)>& takeFrame) {
    std::vector<std::array<float, 3>> none;
    RenderTurntable(program, settings, axis, frames, none,
                    [&](Program& turned) { takeFrame(turned); });
}

void RenderTurntable(Program& program, const RenderSettings& settings, Axis axis, int frames,
                     std::vector<std::array<float, 3>>& alongside,
                     const std::function<void(Program&)>& takeFrame) {
    RenderSettings first = settings;
    first.fitScale = false;
    RenderView(program, first, alongside);
    if (settings.fitScale && !settings.scale && program.figure.lineCount > 0) {
        program.view.scaleFactor = ScaleToFitTurning(program, settings);
        RunPipeline(program, PipelineStep::transformPass);
        Settle(program, settings);
    }
    takeFrame(program);
    const float degrees = 360.0F / static_cast<float>(frames);
    for (int frame = 1; frame < frames; ++frame) {
        PrepareTurn(program.view, DirectionCode(axis), degrees);
        TurnAlong(program.view, alongside);
        RunPipeline(program, PipelineStep::transformPass);
        Settle(program, settings);
        takeFrame(program);
    }
}

namespace {

int ColumnOf(float x) {
    return std::clamp(static_cast<int>(std::floor(x)), 0, GraphicsScreen::width - 1);
}

int RowOf(float y) {
    return std::clamp(static_cast<int>(std::floor(y)), 0, GraphicsScreen::height - 1);
}

}  // namespace

std::string SvgSegments(const std::vector<ScreenSegment>& segments) {
    std::string svg;
    auto place = [](int value) { return std::to_string(value) + ".5"; };
    for (const ScreenSegment& s : segments) {
        svg += "<line x1=\"" + place(ColumnOf(s.x0)) + "\" y1=\"" + place(RowOf(s.y0)) +
               "\" x2=\"" + place(ColumnOf(s.x1)) + "\" y2=\"" + place(RowOf(s.y1)) + "\"/>\n";
    }
    return svg;
}

void DrawSegments(Program& program, const std::vector<ScreenSegment>& segments, bool legends) {
    Console& console = program.console;
    if (legends)
        ScreenSetup(program);
    else
        console.clearScreen();
    Console::Pen pen = console.pen(viewLineColour);
    for (const ScreenSegment& s : segments)
        pen.line(ColumnOf(s.x0), RowOf(s.y0), ColumnOf(s.x1), RowOf(s.y1));
    console.linesDrawn();
}

ScreenImage ZoomedPicture(const Console& console, int zoom) {
    ScreenImage screen;
    DrawScreen(console, screen);
    ScreenImage picture;
    picture.width = screen.width * zoom;
    picture.height = screen.height * zoom;
    // The cast comes first so that the product is formed in size_t and not in int.
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Whole-number division finds the source pixel: at zoom 3, columns 6 to 8 all read
            // column 2. The zoom must be at least 1.
            picture.pixels[static_cast<std::size_t>(y) * picture.width + x] =
                screen.pixels[static_cast<std::size_t>(y / zoom) * screen.width + x / zoom];
        }
    }
    return picture;
}

IndexedImage IndexedPicture(const Console& console, int zoom) {
    const GraphicsScreen& screen = console.graphicsScreen();
    IndexedImage picture;
    for (int colour = 0; colour < 4; ++colour)
        picture.palette.push_back(GraphicsColour(colour, screen.background()));
    picture.width = GraphicsScreen::width * zoom;
    picture.height = GraphicsScreen::height * zoom;
    picture.indices.resize(static_cast<std::size_t>(picture.width) * picture.height);
    std::uint8_t* out = picture.indices.data();
    for (int y = 0; y < GraphicsScreen::height; ++y) {
        std::uint8_t* row = out;
        for (int x = 0; x < GraphicsScreen::width; ++x) {
            // The mask keeps every index within the four palette entries made above.
            const auto colour = static_cast<std::uint8_t>(screen.at(x, y) & 3);
            for (int k = 0; k < zoom; ++k)
                *out++ = colour;
        }
        // The first copy of the row was written pixel by pixel; the other zoom - 1 are copied from
        // it. `out` moves on a full row each time and so ends at the start of the next source row.
        for (int k = 1; k < zoom; ++k, out += picture.width)
            std::copy(row, row + picture.width, out);
    }
    return picture;
}

std::string SvgPicture(const Program& program, bool legends) {
    return SvgHead(program, legends) + "<g id=\"lines\"" + LineStyle(program) + ">\n" +
           SvgLines(program) + "</g>\n</svg>\n";
}

std::string SvgTurntable(const Program& program, const std::vector<std::string>& frameLines,
                         int fps, bool legends) {
    const std::size_t frames = frameLines.size();
    std::string svg = SvgHead(program, legends) + "<g id=\"lines\"" + LineStyle(program) + ">\n";
    // The cast keeps fractions of a second: 36 frames at 10 per second last 3.6 s. The rate must
    // not be 0.
    const std::string duration = std::to_string(static_cast<double>(frames) / fps) + "s";
    auto at = [frames](std::size_t k) { return std::to_string(static_cast<double>(k) / frames); };
    for (std::size_t k = 0; k < frames; ++k) {
        // Each frame's group is shown from k/N of the loop to (k+1)/N; the first is shown where
        // nothing is animated.
        svg += "<g id=\"frame-" + std::to_string(k + 1) + "\"" +
               (k == 0 ? "" : " visibility=\"hidden\"") + ">\n";
        // A single frame stays visible without animation.
        if (frames > 1) {
            // With discrete timing a value holds until the next key time, and the times must start
            // at 0. Frame k = 1 of 4 is hidden from 0, visible from 0.25 and hidden from 0.5. The
            // first frame starts visible and the last stays so to the loop's end, so each needs
            // only two values.
            std::string values = "hidden;visible;hidden";
            std::string times = "0;" + at(k) + ";" + at(k + 1);
            if (k == 0) {
                values = "visible;hidden";
                times = "0;" + at(1);
            } else if (k + 1 == frames) {
                values = "hidden;visible";
                times = "0;" + at(k);
            }
            svg += "<animate attributeName=\"visibility\" values=\"" + values + "\" keyTimes=\"" +
                   times + "\" dur=\"" + duration +
                   "\" calcMode=\"discrete\" repeatCount=\"indefinite\"/>\n";
        }
        svg += frameLines[k] + "</g>\n";
    }
    svg += "</g>\n</svg>\n";
    return svg;
}

std::string SvgLines(const Program& program) {
    std::string svg;
    for (int i = 1; i <= program.figure.lineCount; ++i) {
        // Nothing comes back for a line that is not to be drawn, and it gets no element.
        const std::optional<ScreenLine> line = ClippedLine(program, i);
        if (!line)
            continue;
        // Each end where the Console's line brings it onto the screen; the segment runs between
        // the centres of the two end pixels.
        auto place = [](int value) { return std::to_string(value) + ".5"; };
        // Pixel 12 covers 12 to 13 in SVG units, so its centre is written as 12.5.
        svg += "<line x1=\"" + place(GraphicsScreen::OnScreenColumn(line->column0)) + "\" y1=\"" +
               place(GraphicsScreen::OnScreenRow(line->row0)) + "\" x2=\"" +
               place(GraphicsScreen::OnScreenColumn(line->column1)) + "\" y2=\"" +
               place(GraphicsScreen::OnScreenRow(line->row1)) + "\"/>\n";
    }
    return svg;
}

}  // namespace trimensa
