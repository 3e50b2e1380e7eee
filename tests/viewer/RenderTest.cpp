// render draws what the view shows after the same commands: the same pixels as a scripted view.
#include <gtest/gtest.h>

#include <random>
#include <regex>

#include "files/FigureFile.h"
#include "pictures/png/PngFile.h"
#include "tests/app/BinaryRun.h"
#include "tests/support/Figures.h"
#include "tests/support/ScriptRun.h"
#include "viewer/Render.h"

namespace trimensa::testing {
namespace {

struct RenderCase {
    const char* figure;    // a sample of data/
    std::string viewKeys;  // typed in the view after key 3
    std::string options;   // the same commands for render
    RenderSettings settings;
};

// Each entry gives the same commands three times: as keys, as options and as settings. The scales
// rest on a start of 3 with each {F2}U adding 0.5, so three of them give 4.5 and one gives 3.5. A
// small axis letter and a number written as -1E1 are there to test how the options are read.
const RenderCase cases[] = {
    {"CUBE", "", "", {}},
    {"HOUSE",
     "{F3}R{ENTER}30{ENTER}{F3}D{ENTER}-20{ENTER}",
     "--rotate Y:30 --rotate x:-20",
     {{{Axis::y, 30}, {Axis::x, -20}}, std::nullopt, std::nullopt}},
    {"VASE",
     "{F3}CC{ENTER}45{ENTER}{F2}U{ENTER}{F2}U{ENTER}{F2}U{ENTER}{F4}1,0,1{ENTER}",
     "--rotate Z:45 --scale 4.5 --background 1",
     {{{Axis::z, 45}}, 4.5F, 1}},
    {"PYRAMID",
     "{F2}U{ENTER}{F3}D{ENTER}12.5{ENTER}{F3}R{ENTER}200{ENTER}{F3}CC{ENTER}-1E1{ENTER}"
     "{F4}14,1,3{ENTER}",
     "--rotate X:12.5 --rotate Y:200 --rotate Z:-1E1 --scale 3.5 --background 14",
     {{{Axis::x, 12.5F}, {Axis::y, 200}, {Axis::z, -10}}, 3.5F, 14}},
};

std::filesystem::path Sample(const std::string& name) {
    return std::filesystem::path(TRIMENSA_SOURCE_DATA_DIR) / (name + ".FIG");
}

// Writes each pixel's colour as a digit, one string to a row, the form in which a snapshot holds
// its pixels. A mismatch then shows as differing rows of digits.
std::vector<std::string> PixelRows(const Console& console) {
    std::vector<std::string> rows;
    const GraphicsScreen& screen = console.graphicsScreen();
    for (int y = 0; y < GraphicsScreen::height; ++y) {
        std::string row;
        for (int x = 0; x < GraphicsScreen::width; ++x)
            row += static_cast<char>('0' + screen.at(x, y));
        rows.push_back(row);
    }
    return rows;
}

TEST(Render, DrawsThePixelsOfTheViewAfterTheSameCommands) {
    for (const RenderCase& c : cases) {
        // One folder serves as the script's drive C and as the directory the binary runs in, so
        // the view, the test and render all read the same copy of the sample.
        ScratchFolder driveC;
        std::filesystem::copy_file(Sample(c.figure),
                                   driveC.path() / (std::string(c.figure) + ".FIG"));
        ScriptOptions options;
        options.drives['C'] = driveC.path();
        std::string keys = "6";
        keys += c.figure;
        keys += "{ENTER}{ENTER}3" + c.viewKeys + "{SNAP view}";
        const ScriptResult view = RunScript(keys, options);
        const Snapshot& shown = view.snap("view");
        // The test stops here if the keys did not lead to the view, since comparing pixels would
        // then say nothing about the drawing.
        ASSERT_EQ(shown.mode, "graphics") << c.figure;

        Console console;
        Program program(console);
        FileInput input(driveC.read(std::string(c.figure) + ".FIG"));
        ASSERT_EQ(ReadFigureBytes(input, program.figure), FigureFileVerdict::loaded);
        RenderView(program, c.settings);
        EXPECT_EQ(PixelRows(console), shown.pixels) << c.figure;
        EXPECT_EQ(console.graphicsScreen().background(), shown.background) << c.figure;

        // The binary with the same commands on its command line writes that picture.
        ScreenImage expected;
        // The expected picture is drawn from the console already compared with the script's
        // pixels. Writing it with WritePng lets the two files be compared byte for byte, which
        // covers the colours as well.
        DrawScreen(console, expected);
        ASSERT_TRUE(WritePng(expected, driveC.path() / "expected.png"));
        const std::string arguments = std::string(c.figure) + ".FIG -o rendered.png " + c.options;
        const Outcome rendered = RunBinary("render " + arguments, driveC.path());
        ASSERT_EQ(rendered.status, 0) << rendered.output;
        EXPECT_EQ(driveC.read("rendered.png"), driveC.read("expected.png")) << c.figure;

        // Every segment of the SVG ends on pixels that the view drew a line on.
        const Outcome vector = RunBinary(
            "render " + std::string(c.figure) + ".FIG -o drawn.svg " + c.options, driveC.path());
        ASSERT_EQ(vector.status, 0) << vector.output;
        const std::string svg = driveC.read("drawn.svg");
        // The ends are written at the middle of a pixel, hence the .5 on each number. Only the
        // whole part is captured, and that is the pixel's column or row.
        const std::regex segment(
            "<line x1=\"(\\d+)\\.5\" y1=\"(\\d+)\\.5\" x2=\"(\\d+)\\.5\" y2=\"(\\d+)\\.5\"/>");
        int segments = 0;
        for (std::sregex_iterator it(svg.begin(), svg.end(), segment), end; it != end; ++it) {
            ++segments;
            for (int e = 0; e < 2; ++e) {
                // The first pass takes groups 1 and 2, the segment's start, and the second takes 3
                // and 4, its end.
                const int x = std::stoi((*it)[1 + 2 * e]);
                const int y = std::stoi((*it)[2 + 2 * e]);
                EXPECT_EQ(shown.pixel(x, y), 1) << c.figure << " " << it->str();
            }
        }
        EXPECT_EQ(segments, program.figure.lineCount) << c.figure;  // the samples lie on screen
        EXPECT_NE(svg.find("viewBox=\"0 0 320 200\""), std::string::npos);
    }
}

// The SVG writes as text what the view prints on its screen, in the cells where it stands.
TEST(Render, TheSvgsLegendsAreTheTextOfTheViewsScreen) {
    Console console;
    Program program(console);
    // A figure with nothing in it is written out and read back, so the screen shows the view's own
    // text with no lines of a figure.
    FileInput input(FigureFileBytes(Figure{}));
    ASSERT_EQ(ReadFigureBytes(input, program.figure), FigureFileVerdict::loaded);
    RenderView(program, {});
    std::vector<std::string> screenRows;
    const TextScreen& text = console.textScreen();
    for (int row = 1; row <= TextScreen::rows; ++row) {
        std::string line;
        for (int column = 1; column <= text.columns(); ++column)
            line += static_cast<char>(text.cell(row, column).character);
        // Spaces at the end are cut, because the SVG writes no text for empty cells. For a blank
        // row find_last_not_of gives npos, and adding 1 wraps it to 0, so the row becomes an empty
        // string like the untouched rows of svgRows.
        screenRows.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    }
    std::vector<std::string> svgRows(TextScreen::rows);
    const std::string svg = SvgPicture(program);
    const std::regex legend(
        "<text x=\"(\\d+)\" y=\"(\\d+)\" textLength=\"(\\d+)\"[^>]*>([^<]*)</text>");
    for (std::sregex_iterator it(svg.begin(), svg.end(), legend), end; it != end; ++it) {
        // A cell is 8 pixels wide and high. The x is the cell's left edge, and the y is the last
        // pixel line of its row: a y of 191 gives (191 + 1) / 8 = 24, the 24th row counted from 1.
        const int column = std::stoi((*it)[1]) / 8;
        const int row = (std::stoi((*it)[2]) + 1) / 8;
        const std::string words = (*it)[4];
        ASSERT_GE(row, 1);
        EXPECT_EQ(std::stoi((*it)[3]), static_cast<int>(words.size()) * 8) << words;
        // The spaces put the words back in their column. The row is assigned, not added to, so the
        // comparison holds only if each row of the screen is written as a single text.
        svgRows[row - 1] = std::string(column, ' ') + words;
    }
    EXPECT_EQ(svgRows, screenRows);
    EXPECT_EQ(screenRows[23], "F1-MENU    F2-SCALE  F3-ROTATE");
}

// The SVG's segments, each as the pixels where it starts and ends.
std::vector<std::array<int, 4>> SvgSegments(const std::string& svg) {
    const std::regex segment(
        "<line x1=\"(\\d+)\\.5\" y1=\"(\\d+)\\.5\" x2=\"(\\d+)\\.5\" y2=\"(\\d+)\\.5\"/>");
    std::vector<std::array<int, 4>> segments;
    for (std::sregex_iterator it(svg.begin(), svg.end(), segment), end; it != end; ++it) {
        segments.push_back(
            {std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4])});
    }
    return segments;
}

// At scale 1 a point (x, y, 0) stands x right and y up of the screen's middle (160, 100).
TEST(Render, TheSvgClipsLinesToTheWindowAndBringsTheirEndsOntoTheScreen) {
    Console console;
    Program program(console);
    // The lines name the points by number, counting from 1, so {1, 7} runs from the origin to (50,
    // 25, 0).
    program.figure = MakeFigure({{0, 0, 0},
                                 {1000, 100, 0},
                                 {400, -300, 0},
                                 {400, 300, 0},
                                 {-1000, 50, 0},
                                 {1000, 50, 0},
                                 {50, 25, 0}},
                                {{1, 2}, {3, 4}, {5, 6}, {1, 7}});
    RenderView(program, {{}, 1.0F, std::nullopt});
    const std::string svg = SvgPicture(program);
    // Cuts out the text from the first line element to the last closing group, so the comparison
    // pins the order and the exact writing of the lines but not the frame around them.
    const std::string lines =
        svg.substr(svg.find("<line "), svg.rfind("</g>") - svg.find("<line "));
    EXPECT_EQ(lines,
              // Clipped at the window's right edge x = 319 (y 31.9), column 479 brought to 319.
              "<line x1=\"160.5\" y1=\"100.5\" x2=\"319.5\" y2=\"68.5\"/>\n"
              // Points 3 to 4 run upright beyond the window: skipped. Points 5 to 6 cross it:
              // clipped at both side edges, brought to columns 0 and 319.
              "<line x1=\"0.5\" y1=\"50.5\" x2=\"319.5\" y2=\"50.5\"/>\n"
              "<line x1=\"160.5\" y1=\"100.5\" x2=\"210.5\" y2=\"75.5\"/>\n");
}

// The SVG and the screen take their ends from one clipping and rounding: the SVG's segments,
// drawn by the Console's line, light exactly the pixels the view lights in the lines' colour.
TEST(Render, TheSvgsSegmentsLightThePixelsOfTheViewOnARandomClippedFigure) {
    // The fixed seed draws the same figures on every run, so a pixel that differs can be found
    // again.
    std::mt19937 random(21);
    const auto coordinate = [&](float span) {
        return std::uniform_real_distribution<float>(-span, span)(random);
    };
    for (const float scale : {1.0F, 3.0F, 20.0F}) {
        Console console;
        Program program(console);
        Figure& figure = program.figure;
        figure.pointCount = 300;
        for (int i = 1; i <= figure.pointCount; ++i) {
            // The three spans are mixed by the point's number, so lines run between near points
            // and far ones: some stay on the screen, some cross its edge and some miss it.
            const float span = std::array{50.0F, 500.0F, 5000.0F}[i % 3];
            figure.points.x[i] = coordinate(span);
            figure.points.y[i] = coordinate(span);
            figure.points.z[i] = coordinate(span);
        }
        figure.lineCount = lineCapacity;
        std::uniform_int_distribution<int> point(1, figure.pointCount);
        for (int i = 1; i <= figure.lineCount; ++i) {
            figure.lines.fromPoint[i] = static_cast<std::int16_t>(point(random));
            figure.lines.toPoint[i] = static_cast<std::int16_t>(point(random));
        }
        RenderView(program, {{}, scale, std::nullopt});

        // A fresh screen receives only the SVG's segments. It uses the same line routine as the
        // view, so any difference in pixels comes from the ends of the segments.
        GraphicsScreen drawn;
        const auto segments = SvgSegments(SvgPicture(program));
        int onTheBorder = 0;
        for (const auto& s : segments) {
            drawn.line(s[0], s[1], s[2], s[3], 1);
            // Adds 1 for a segment with either end on the edge of the screen, however many of the
            // eight comparisons hold.
            onTheBorder += s[0] == 0 || s[0] == 319 || s[1] == 0 || s[1] == 199 || s[2] == 0 ||
                           s[2] == 319 || s[3] == 0 || s[3] == 199;
        }
        // These two checks keep the figure useful as a test: without lines skipped and lines cut
        // at the border, the pixels could agree while clipping was never put to work.
        EXPECT_LT(static_cast<int>(segments.size()), figure.lineCount) << "some are skipped";
        EXPECT_GT(onTheBorder, 100) << "many are clipped or brought onto the screen";
        const GraphicsScreen& shown = console.graphicsScreen();
        for (int y = 0; y < GraphicsScreen::height; ++y) {
            for (int x = 0; x < GraphicsScreen::width; ++x) {
                // Only colour 1, the colour of the lines, is compared. Anything the view shows in
                // other colours is not in the fresh screen and must not count as a difference.
                ASSERT_EQ(drawn.at(x, y) == 1, shown.at(x, y) == 1)
                    << "pixel " << x << "," << y << " at scale " << scale;
            }
        }
    }
}

// Twice the size: each pixel of the view a square of four.
TEST(Render, ZoomRepeatsEachPixel) {
    Console console;
    Program program(console);
    FileInput input(FigureFileBytes(Figure{}));
    ASSERT_EQ(ReadFigureBytes(input, program.figure), FigureFileVerdict::loaded);
    // The third setting is the background, chosen here as 2, so the enlarged picture has to carry
    // over a background other than 0.
    RenderView(program, {{}, std::nullopt, 2});
    ScreenImage screen;
    DrawScreen(console, screen);
    const ScreenImage zoomed = ZoomedPicture(console, 2);
    ASSERT_EQ(zoomed.width, 640);
    ASSERT_EQ(zoomed.height, 400);
    // A sample of the pixels is enough, and the odd steps reach both halves of the doubled rows
    // and columns. Column 3 of row 7 must equal column 1 of row 3 in the plain picture: index 4483
    // against index 961.
    for (int y = 0; y < 400; y += 7) {
        for (int x = 0; x < 640; x += 3)
            ASSERT_EQ(zoomed.pixels[y * 640 + x], screen.pixels[(y / 2) * 320 + x / 2]);
    }
}

}  // namespace
}  // namespace trimensa::testing
