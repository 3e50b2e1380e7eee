// The view as the screen shows it: the legends, the lines at their predicted pixels, clipped and
// brought onto the screen, and the background colour.

#include <gtest/gtest.h>

#include <algorithm>

#include "console/Font.h"
#include "console/GraphicsInk.h"
#include "console/ScreenImage.h"
#include "tests/support/Figures.h"
#include "tests/support/ScreenRows.h"
#include "tests/support/ScriptedMachine.h"
#include "viewer/View.h"

namespace trimensa::testing {
namespace {

TEST(ViewDrawing, ShowsTheLegendsAndTheLinesAtTheirProjectedEnds) {
    // Scale 3: (10, 5, 0) lies 30 right and 15 up of the middle, (-20, -10, 100) half as far.
    const auto run = RunFromMenu(
        "3{SNAP view}", MakeFigure({{0, 0, 0}, {10, 5, 0}, {-20, -10, 100}}, {{1, 2}, {1, 3}}));
    const Snapshot& view = run.snap("view");
    ASSERT_EQ(view.mode, "graphics");
    EXPECT_EQ(TrimEnd(view.row(24)), "F1-MENU    F2-SCALE  F3-ROTATE");
    EXPECT_EQ(TrimEnd(view.row(25)), "F4-COLOR   F5-HELP   F6-DEG/RAD");
    EXPECT_EQ(view.colourAt(24, 1), '3');
    EXPECT_EQ(view.background, 0);
    EXPECT_EQ(view.pixel(160, 100), 1);
    EXPECT_EQ(view.pixel(190, 85), 1);
    EXPECT_EQ(view.pixel(130, 115), 1);
    EXPECT_EQ(view.pixel(191, 84), 0);  // nothing beyond the ends
    EXPECT_EQ(view.pixel(129, 116), 0);
    EXPECT_EQ(view.pixel(190, 115), 0);
}

TEST(ViewDrawing, RoundsHalfPixelsAwayFromTheMiddleRow) {
    // Scale 3.5 puts (10, 5, 0) at 35 right, 17.5 up: row 82.5, drawn at row 83.
    const auto run =
        RunFromMenu("3{F2}U{ENTER}{SNAP view}", MakeFigure({{0, 0, 0}, {10, 5, 0}}, {{1, 2}}));
    const Snapshot& view = run.snap("view");
    EXPECT_EQ(view.pixel(195, 83), 1);
    EXPECT_EQ(view.pixel(195, 82), 0);
    EXPECT_EQ(view.pixel(196, 83), 0);
}

TEST(ViewDrawing, ClipsToTheWindowThenBringsTheEndsOntoTheScreen) {
    auto atScaleOne = [](Figure figure) {
        return [figure](Program& program) {
            program.figure = figure;
            program.view.scaleFactor = 1;
        };
    };
    {
        // (0, 0) to (400, 100): clipped to (319, 79.75), column 479 brought to 319.
        const auto run =
            RunFromMenu("3", atScaleOne(MakeFigure({{0, 0, 0}, {400, 100, 0}}, {{1, 2}})));
        EXPECT_EQ(run.final().pixel(160, 100), 1);
        EXPECT_EQ(run.final().pixel(319, 20), 1);
    }
    {
        // A horizontal line beyond the top edge is not drawn at all.
        const auto run = RunFromMenu(
            "3",
            atScaleOne(MakeFigure({{-300, 250, 0}, {300, 250, 0}, {0, 0, 0}}, {{1, 2}, {3, 3}})));
        int drawn = 0;
        for (const std::string& row : run.final().pixels)
            drawn += static_cast<int>(std::count(row.begin(), row.end(), '1'));
        EXPECT_EQ(drawn, 1);  // only the one-pixel line from point 3 to itself
        EXPECT_EQ(run.final().pixel(160, 100), 1);
    }
    {
        // A point at the eye is thrown far out along its own direction, to the top edge.
        const auto run =
            RunFromMenu("3", atScaleOne(MakeFigure({{0, 0, 0}, {5, 5, -100}}, {{1, 2}})));
        // Clipped to (199, 199): column 359, row -99, brought to (319, 0).
        EXPECT_EQ(run.final().pixel(319, 0), 1);
        EXPECT_EQ(run.final().pixel(160, 100), 1);
    }
}

TEST(ViewDrawing, DrawsLinesOverTheLegends) {
    // A line along pixel row 188, through the cells of row 24.
    const auto run = RunFromMenu("3", [](Program& program) {
        program.figure = MakeFigure({{-160, -88, 0}, {159, -88, 0}}, {{1, 2}});
        program.view.scaleFactor = 1;
    });
    const Snapshot& view = run.final();
    EXPECT_EQ(TrimEnd(view.row(24)), "F1-MENU    F2-SCALE  F3-ROTATE");
    EXPECT_EQ(view.pixels[188], std::string(320, '1'));
}

TEST(ViewDrawing, LinesNamingPointZeroStartAtTheMiddleAndLinesBeyondTheTableAreSkipped) {
    const auto run = RunFromMenu(
        "3", MakeFigure({{40, 0, 0}, {0, 20, 0}}, {{1, 0}, {1, 600}, {-3, 2}, {2, 501}, {0, 2}}));
    const Snapshot& view = run.final();
    EXPECT_EQ(view.pixel(280, 100), 1);
    EXPECT_EQ(view.pixel(220, 100), 1);  // along the line to point 0
    EXPECT_EQ(view.pixel(160, 40), 1);   // from point 0 to point 2
    EXPECT_EQ(run.script.exitStatus, 0);
}

TEST(ViewDrawing, AFigureWithoutLinesShowsOnlyTheLegends) {
    const auto run = RunFromMenu("3", MakeFigure({{1, 2, 3}}, {}));
    for (int y = 0; y < 184; ++y)
        EXPECT_EQ(run.final().pixels[y], std::string(320, '0')) << "row " << y;
}

// The window shows the legends as the pixels of their glyphs; the terminal shows them as text,
// each character in GraphicsInk of its cell's colour. Both must give every legend the same
// colour, on every background.
TEST(ViewDrawing, TheTerminalsCellColoursAndTheWindowsPixelsAgreeForTheLegends) {
    for (const int background : {0, 1, 14, 15}) {
        Console console;
        Program program(console);
        program.figure = MakeFigure({{1, 2, 3}}, {});
        program.view.backgroundColour = static_cast<float>(background);
        RunPipeline(program, PipelineStep::resetBounds);
        ScreenImage window;
        DrawScreen(console, window);
        ASSERT_EQ(window.width, GraphicsScreen::width);
        const TextScreen& text = console.textScreen();
        const Rgb paper = GraphicsColour(0, background);
        int legendCells = 0;
        for (int row = 24; row <= 25; ++row) {
            for (int column = 1; column <= text.columns(); ++column) {
                const Cell& cell = text.cell(row, column);
                legendCells += cell.character != ' ';
                const Rgb terminalInk =
                    TextColour(ColourNumber(GraphicsInk(cell.colour, background)));
                const auto glyph = Glyph8x8(cell.character);
                for (int y = 0; y < 8; ++y) {
                    for (int x = 0; x < 8; ++x) {
                        const Rgb pixel =
                            window
                                .pixels[((row - 1) * 8 + y) * window.width + (column - 1) * 8 + x];
                        const bool lit = (glyph[y] >> (7 - x)) & 1;
                        ASSERT_EQ(pixel, lit ? terminalInk : paper)
                            << "row " << row << ", column " << column << ", pixel " << x << "," << y
                            << " on background " << background;
                    }
                }
            }
        }
        EXPECT_EQ(legendCells, 49);
    }
}

}  // namespace
}  // namespace trimensa::testing
