#include "viewer/Render.h"

#include <cstdio>

#include "console/GraphicsScreen.h"
#include "viewer/Drawing.h"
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
    return 4;
}

std::string Hex(Rgb colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.r, colour.g, colour.b);
    return text;
}

// A legend as text over its cells of the text grid (8x8 pixels each).
std::string LegendText(const KeyLegend& legend) {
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

}  // namespace

void RenderView(Program& program, const RenderSettings& settings) {
    // Without a front end no key can cut a drawing short: each run draws to its end.
    RunPipeline(program, PipelineStep::resetBounds);
    for (const RenderTurn& turn : settings.turns) {
        PrepareTurn(program.view, DirectionCode(turn.axis), turn.degrees);
        RunPipeline(program, PipelineStep::transformPass);
    }
    if (settings.scale) {
        program.view.scaleFactor = *settings.scale;
        RunPipeline(program, PipelineStep::transformPass);
    }
    if (settings.background) {
        program.view.backgroundColour = static_cast<float>(*settings.background);
        RunPipeline(program, PipelineStep::screenSetup);
    }
}

ScreenImage ZoomedPicture(const Console& console, int zoom) {
    ScreenImage screen;
    DrawScreen(console, screen);
    ScreenImage picture;
    picture.width = screen.width * zoom;
    picture.height = screen.height * zoom;
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            picture.pixels[static_cast<std::size_t>(y) * picture.width + x] =
                screen.pixels[static_cast<std::size_t>(y / zoom) * screen.width + x / zoom];
        }
    }
    return picture;
}

std::string SvgPicture(const Program& program) {
    const int background = program.console.graphicsScreen().background();
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 320 200\" width=\"320\" "
        "height=\"200\">\n"
        "<rect width=\"320\" height=\"200\" fill=\"" +
        Hex(GraphicsColour(0, background)) + "\"/>\n";
    // The legends first: the lines are drawn over them, as on the screen.
    svg += "<g id=\"legends\" font-family=\"monospace\" font-size=\"8\" fill=\"" +
           Hex(GraphicsColour(GraphicsScreen::textColour, background)) + "\">\n";
    for (const KeyLegend& legend : viewLegends)
        svg += LegendText(legend);
    svg += "</g>\n";
    svg += "<g id=\"lines\" stroke=\"" + Hex(GraphicsColour(viewLineColour, background)) +
           "\" stroke-width=\"1\" stroke-linecap=\"square\">\n";
    for (int i = 1; i <= program.figure.lineCount; ++i) {
        const std::optional<ScreenLine> line = ClippedLine(program, i);
        if (!line)
            continue;
        // Each end where the Console's line brings it onto the screen; the segment runs between
        // the centres of the two end pixels.
        auto place = [](int value) { return std::to_string(value) + ".5"; };
        svg += "<line x1=\"" + place(GraphicsScreen::OnScreenColumn(line->column0)) + "\" y1=\"" +
               place(GraphicsScreen::OnScreenRow(line->row0)) + "\" x2=\"" +
               place(GraphicsScreen::OnScreenColumn(line->column1)) + "\" y2=\"" +
               place(GraphicsScreen::OnScreenRow(line->row1)) + "\"/>\n";
    }
    svg += "</g>\n</svg>\n";
    return svg;
}

}  // namespace trimensa
