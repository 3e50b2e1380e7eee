// The plot-ready SVG: its page in real units, the drawing fitted and centred in the margins,
// every segment of the figure's lines once in its polylines, ordered for a short pen travel.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <regex>
#include <sstream>

#include "files/FigureFile.h"
#include "tests/app/BinaryRun.h"
#include "tests/models/ModelFixtures.h"
#include "tests/support/ScratchFolder.h"
#include "viewer/PenPath.h"
#include "viewer/PlotPicture.h"
#include "viewer/Render.h"

namespace trimensa::testing {
namespace {

using Segment = std::array<double, 4>;

// The segments of every path, each as its two ends in order of x then y.
std::vector<Segment> PathSegments(const std::string& svg, int& paths) {
    std::vector<Segment> segments;
    paths = 0;
    const std::regex path("<path d=\"M ([^\"]*)\"/>");
    const std::regex point("(-?[0-9.]+),(-?[0-9.]+)");
    // The pattern takes the points after the opening M of a path that has no other attribute. The
    // default-built end iterator serves as the end of this search and of the inner one over
    // points.
    for (std::sregex_iterator it(svg.begin(), svg.end(), path), end; it != end; ++it) {
        ++paths;
        const std::string d = (*it)[1];
        std::vector<std::array<double, 2>> points;
        for (std::sregex_iterator p(d.begin(), d.end(), point); p != end; ++p)
            points.push_back({std::stod((*p)[1]), std::stod((*p)[2])});
        // A path of n points gives n - 1 segments, and a path of a single point gives none, though
        // it still counts in paths.
        for (std::size_t i = 1; i < points.size(); ++i) {
            auto a = points[i - 1], b = points[i];
            // Arrays compare by x first and then by y, so a segment has one form whichever way the
            // pen drew it: (5,2) to (3,9) is kept as {3, 9, 5, 2}. The expected segments are put
            // in the same order before the two are compared.
            if (b < a)
                std::swap(a, b);
            segments.push_back({a[0], a[1], b[0], b[1]});
        }
    }
    return segments;
}

// A page's size as the SVG writes it: no trailing zeros.
std::string Number(double value) {
    std::string text = std::to_string(value);
    // std::to_string writes six decimals, so the zeros stop at a decimal point: 8.5 goes from
    // 8.500000 to 8.5, and 210 from 210.000000 to 210. with its own zero kept. The bare point then
    // goes too.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// One page to plot. The options and the settings must ask for the same turns and scale, because
// the binary draws from the first and the expected segments come from the second. Width, height
// and margin are in the unit named here, not always in millimetres.
struct PageCase {
    std::string options;
    double width, height, margin;
    const char* unit;
    RenderSettings settings;
};

TEST(PlotPicture, TheDrawingFitsItsPageAndItsPolylinesHoldExactlyTheFiguresSegments) {
    ScratchFolder folder;
    std::filesystem::copy_file(std::filesystem::path(TRIMENSA_SOURCE_DATA_DIR) / "HOUSE.FIG",
                               folder.path() / "HOUSE.FIG");
    // Where the options leave out --margin, 10 mm is expected, which on the page in inches is 10 /
    // 25.4, about 0.394. The last case gives no --units and expects millimetres.
    const PageCase cases[] = {
        {"--units mm --page a4", 210, 297, 10, "mm", {}},
        {"--units mm --page 297x210 --margin 15 --rotate Y:30",
         297,
         210,
         15,
         "mm",
         {{{Axis::y, 30}}, {}, {}}},
        {"--units in --page letter --rotate X:-20 --scale 2",
         8.5,
         11,
         10 / 25.4,
         "in",
         {{{Axis::x, -20}}, 2.0F, {}}},
        {"--page a3", 297, 420, 10, "mm", {}},
    };
    for (const PageCase& c : cases) {
        const Outcome run = RunBinary("render HOUSE.FIG plot.svg " + c.options, folder.path());
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string svg = folder.read("plot.svg");
        EXPECT_NE(svg.find("width=\"" + Number(c.width) + c.unit + "\""), std::string::npos)
            << c.options << "\n"
            << svg.substr(0, 300);
        EXPECT_NE(svg.find("height=\"" + Number(c.height) + c.unit + "\""), std::string::npos);
        EXPECT_NE(svg.find("viewBox=\"0 0 " + Number(c.width) + " " + Number(c.height) + "\""),
                  std::string::npos);
        EXPECT_NE(svg.find("inkscape:groupmode=\"layer\" inkscape:label=\"1 black\""),
                  std::string::npos);

        // The figure's segments where the view projects them, fitted as the page should be.
        Console console;
        // The same figure is read and viewed inside the test, so that the binary's drawing is
        // checked against the projected points themselves. The figure has to be loaded before
        // RenderView, and the projected points and the scale are read after it.
        Program program(console);
        FileInput input(folder.read("HOUSE.FIG"));
        ASSERT_EQ(ReadFigureBytes(input, program.figure), FigureFileVerdict::loaded);
        RenderView(program, c.settings);
        std::vector<Segment> expected;
        // The bounds start far outside the 320 by 200 screen, so the first line replaces all four.
        // They are taken from the ends of lines, so a point that no line uses would not widen the
        // drawing.
        double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
        const float scale = program.view.scaleFactor;
        for (int i = 1; i <= program.figure.lineCount; ++i) {
            const int from = program.figure.lines.fromPoint[i];
            const int to = program.figure.lines.toPoint[i];
            // The projected origin is the screen's middle, (160, 100), and rows count downwards,
            // so y is subtracted. At scale 2 the projected point (10, 5) stands at (180, 90).
            const double x0 = 160 + scale * program.projected.px[from];
            const double y0 = 100 - scale * program.projected.py[from];
            const double x1 = 160 + scale * program.projected.px[to];
            const double y1 = 100 - scale * program.projected.py[to];
            // The expected segments are built without any clipping, so a line that left the screen
            // could differ from the plotted one for that reason alone. The test stops here if the
            // sample or the settings are changed so that this happens.
            ASSERT_TRUE(x0 >= 0 && x0 <= 320 && x1 >= 0 && x1 <= 320 && y0 >= 0 && y0 <= 200 &&
                        y1 >= 0 && y1 <= 200)
                << "the sample stays on the screen";
            expected.push_back({x0, y0, x1, y1});
            left = std::min({left, x0, x1});
            right = std::max({right, x0, x1});
            top = std::min({top, y0, y1});
            bottom = std::max({bottom, y0, y1});
        }
        const double roomX = c.width - 2 * c.margin, roomY = c.height - 2 * c.margin;
        // The smaller ratio lets both sides fit with the proportions kept, and the room left over
        // is halved on the other axis. On a 210 by 297 page with margins of 10 the room is 190 by
        // 277: a drawing 100 by 100 is enlarged 1.9 times, with offsets of 10 across and 10 + (277
        // - 190) / 2 = 53.5 down.
        const double fit = std::min(roomX / (right - left), roomY / (bottom - top));
        const double offsetX = c.margin + (roomX - fit * (right - left)) / 2;
        const double offsetY = c.margin + (roomY - fit * (bottom - top)) / 2;
        for (Segment& s : expected) {
            s = {offsetX + fit * (s[0] - left), offsetY + fit * (s[1] - top),
                 offsetX + fit * (s[2] - left), offsetY + fit * (s[3] - top)};
            // The ends are ordered by x and then y, as PathSegments orders them, because a joined
            // polyline may run along a line from its end to its start.
            if (std::array{s[2], s[3]} < std::array{s[0], s[1]})
                s = {s[2], s[3], s[0], s[1]};
        }

        int paths = 0;
        std::vector<Segment> drawn = PathSegments(svg, paths);
        // With equal counts, a separate partner found for each drawn segment below also proves
        // that no segment of the figure is left out.
        ASSERT_EQ(drawn.size(), expected.size()) << c.options;
        // Drawing each segment as its own path would pass the comparison of segments, so this asks
        // for more than three segments to a path on average.
        EXPECT_LT(paths, static_cast<int>(expected.size()) / 3) << "lines meeting are joined";
        // Each drawn segment is one of the figure's, each of those once.
        const double written = std::string(c.unit) == "mm" ? 0.0006 : 0.00006;
        // Marks the expected segments already taken, so that a line drawn twice cannot match the
        // same one both times.
        std::vector<bool> matched(expected.size(), false);
        double most[4] = {1e9, 1e9, -1e9, -1e9};
        for (const Segment& d : drawn) {
            bool found = false;
            // The search ends at the first free match. The flag is set from found, so it becomes
            // true at that index alone and stays false for the candidates that were passed over.
            for (std::size_t i = 0; i < expected.size() && !found; ++i) {
                if (matched[i])
                    continue;
                found = std::fabs(d[0] - expected[i][0]) < written &&
                        std::fabs(d[1] - expected[i][1]) < written &&
                        std::fabs(d[2] - expected[i][2]) < written &&
                        std::fabs(d[3] - expected[i][3]) < written;
                matched[i] = found;
            }
            EXPECT_TRUE(found) << c.options << ": " << d[0] << "," << d[1] << " " << d[2] << ","
                               << d[3];
            most[0] = std::min({most[0], d[0], d[2]});
            most[1] = std::min({most[1], d[1], d[3]});
            most[2] = std::max({most[2], d[0], d[2]});
            most[3] = std::max({most[3], d[1], d[3]});
        }
        // Within the margins, touching them on one side, centred on the other.
        EXPECT_GE(most[0], c.margin - written);
        EXPECT_GE(most[1], c.margin - written);
        EXPECT_LE(most[2], c.width - c.margin + written);
        EXPECT_LE(most[3], c.height - c.margin + written);
        // The fit fills one direction completely. Either the left edge of the drawing lies on its
        // margin, or the height was the limit and the top edge does.
        const bool wide = std::fabs(most[0] - c.margin) < written;
        EXPECT_TRUE(wide || std::fabs(most[1] - c.margin) < written) << c.options;
        // A centred drawing has equal gaps on both sides, so its least and greatest x add up to
        // the page's width: 10 and 200 on a page of 210. Each of the two may be off by the
        // rounding, hence twice the tolerance.
        EXPECT_NEAR(most[0] + most[2], c.width, 2 * written) << c.options;
        EXPECT_NEAR(most[1] + most[3], c.height, 2 * written) << c.options;

        // The travel is told, and the order shortens it.
        const std::regex told(
            "(\\d+) segments in (\\d+) strokes; the pen lifts \\d+ times in the figure's order, "
            "\\d+ as drawn, and travels ([0-9.]+) (mm|in) lifted in the figure's order, ([0-9.]+) "
            "(mm|in) as ordered");
        std::smatch travel;
        ASSERT_TRUE(std::regex_search(run.output, travel, told)) << run.output;
        EXPECT_EQ(std::stoi(travel[1]), program.figure.lineCount);
        EXPECT_EQ(std::stoi(travel[2]), paths);
        // Equal travel is accepted, since the figure's own order may already be as short as the
        // one chosen.
        EXPECT_LE(std::stod(travel[5]), std::stod(travel[3]));
        EXPECT_EQ(travel[4].str(), c.unit);
    }
}

TEST(PlotPicture, PlotOptionsThatCannotBeUsedAreMistakes) {
    ScratchFolder folder;
    std::filesystem::copy_file(std::filesystem::path(TRIMENSA_SOURCE_DATA_DIR) / "CUBE.FIG",
                               folder.path() / "CUBE.FIG");
    // Each entry is a command line and a part of the message it must bring. Only that part is
    // searched for, so the rest of the wording can change without touching this table. Where two
    // options clash, the entry pins which complaint is made.
    const std::pair<std::string, std::string> cases[] = {
        {"CUBE.FIG x.png --units mm", "make a plot: the picture must end in .svg, .hpgl or .plt"},
        {"CUBE.FIG x.png --views front,top", "make a plot: the picture must end in .svg"},
        {"CUBE.FIG x.svg --views front,side", "--views takes front, top, right, left, bottom"},
        {"CUBE.FIG x.svg --view front,top", "--view takes one view"},
        {"CUBE.FIG x.svg --view top --views top", "--view and --views are given once"},
        {"CUBE.FIG x.svg --first-angle", "--first-angle is for a sheet of views"},
        {"CUBE.FIG x.svg --projection fisheye", "--projection takes orthographic or perspective"},
        {"CUBE.FIG x.svg --true-scale --projection perspective", "--true-scale measures"},
        {"CUBE.FIG x.png --hidden-lines dashed", "--hidden-lines dashed is for a plot"},
        {"CUBE.FIG x.svg --units mm --detail all", "--detail takes model or figure"},
        {"CUBE.FIG x.svg --units mm --clip page", "--clip takes screen or none"},
        {"CUBE.FIG x.svg --units mm --stroke '#12345'", "--stroke takes a colour"},
        {"CUBE.FIG x.png --stroke black", "are for a plot-ready drawing"},
        {"CUBE.FIG x.svg --device hp7475a", "--device and --pen-speed are for an HPGL plot"},
        {"CUBE.FIG x.plt --device hp9999", "--device takes hpgl, hp7475a"},
        {"CUBE.FIG x.plt --pen-speed 0", "--pen-speed takes a whole number from 1 to 128"},
        {"CUBE.FIG x.svg --units cm", "--units takes mm or in, not 'cm'"},
        {"CUBE.FIG x.svg --page a5", "--page takes a4, a3, letter or WxH"},
        {"CUBE.FIG x.svg --page 10x0", "--page takes a4, a3, letter or WxH"},
        {"CUBE.FIG x.svg --margin 200", "the margins leave no room on the page"},
        {"CUBE.FIG x.svg --page a4 --turntable 4", "a plot-ready drawing is one picture"},
    };
    for (const auto& [arguments, named] : cases) {
        const Outcome outcome = RunBinary("render " + arguments, folder.path());
        // Status 2 stands for options that cannot be used. The files without faces further down
        // give 1, because there the command line is sound and the model is what does not suit it.
        EXPECT_EQ(outcome.status, 2) << arguments;
        EXPECT_NE(outcome.output.find(named), std::string::npos) << outcome.output;
    }
    // A figure has no faces to hide lines behind: one line, and nothing written.
    const Outcome figure = RunBinary("render CUBE.FIG x.svg --hidden-lines", folder.path());
    EXPECT_EQ(figure.status, 1);
    EXPECT_EQ(figure.output,
              "trimensa: render: --hidden-lines needs a model with faces: 'CUBE.FIG' is a figure "
              "file, which has only lines\n");
    // Many of the refused command lines above name x.svg in this same folder, so its absence shows
    // that none of them left a picture behind either.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "x.svg"));
    // A model of three vertices and one line element through them: it has segments to draw but no
    // face that could hide them. The message differs from the one for a figure file, which cannot
    // hold faces at all.
    folder.write("lines.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nl 1 2 3\n");
    const Outcome lines = RunBinary("render lines.obj x.svg --hidden-lines", folder.path());
    EXPECT_EQ(lines.status, 1);
    EXPECT_EQ(lines.output,
              "trimensa: render: --hidden-lines needs a model with faces: lines.obj has none\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "x.svg"));
}

TEST(PenPath, SegmentsMeetingEndToEndBecomeOnePolylineWhicheverWayRound) {
    const PagePoint a{0, 0}, b{1, 0}, c{1, 1}, d{0, 1}, e{5, 5}, f{6, 5};
    // a square drawn with its sides this way and that, and a segment apart.
    const std::vector<Polyline> joined = JoinSegments({{b, a}, {e, f}, {b, c}, {d, c}, {d, a}});
    ASSERT_EQ(joined.size(), 2U);
    // Four sides make five points, since a closed polyline repeats its first point at the end.
    EXPECT_EQ(joined[0].size(), 5U);
    EXPECT_EQ(joined[0].front(), joined[0].back()) << "the square closes";
    EXPECT_EQ(joined[1], (Polyline{e, f}));
}

// An HPGL file read as a plotter reads it: IN, SP, VS, LT, and PU or PD with pairs of numbers (a
// PU with a pair starts a stroke, each PD pair draws to it), strokes in millimetres from the
// page's top left corner, as the SVG places them.
struct HpglRead {
    std::vector<std::vector<std::array<double, 2>>> strokes;
    // The pens selected, in order. Selecting pen 0 is recorded like the others, so a test can see
    // that the pen was put back.
    std::vector<int> pens;
    std::vector<bool> dashed;  // each stroke's line type: dashed (LT with a pattern) or solid
    // Stays empty unless a VS instruction is read, which tells a plot that sets no speed from one
    // that does.
    std::optional<int> speed;
    bool initialised = false;
};

// The page's size is in millimetres. Centred tells whether the plotter counts from the middle of
// the page or from its bottom left corner, which the file itself does not say.
HpglRead ReadHpgl(const std::string& hpgl, double pageHeight, bool centred, double pageWidth) {
    HpglRead read;
    bool dashed = false;
    std::size_t at = 0;
    while (at < hpgl.size()) {
        const std::size_t end = hpgl.find(';', at);
        if (end == std::string::npos)
            break;
        std::string instruction = hpgl.substr(at, end - at);
        at = end + 1;
        // Instructions may be parted by line breaks as well as semicolons. A piece made of nothing
        // but line breaks is erased whole, because find_first_not_of then gives npos, and it is
        // skipped below.
        instruction.erase(0, instruction.find_first_not_of("\n"));
        if (instruction.empty())
            continue;
        const std::string name = instruction.substr(0, 2);
        std::vector<long> numbers;
        // An instruction with nothing after its two letters leaves the list empty. LT relies on
        // this: without numbers it means a solid line.
        std::stringstream values(instruction.substr(2));
        for (std::string number; std::getline(values, number, ',');)
            numbers.push_back(std::stol(number));
        // Turns the pair at index k into millimetres from the top left corner, at 40 units to the
        // millimetre with y pointing up. On a 210 by 297 page the pair 400,400 counted from the
        // corner is (10, 287); counted from the middle of a 297 by 420 page it is (158.5, 200).
        auto point = [&](std::size_t k) {
            const double x = numbers[k] / 40.0 + (centred ? pageWidth / 2 : 0);
            const double y = centred ? pageHeight / 2 - numbers[k + 1] / 40.0
                                     : pageHeight - numbers[k + 1] / 40.0;
            return std::array<double, 2>{x, y};
        };
        if (name == "IN") {
            read.initialised = true;
        } else if (name == "SP") {
            read.pens.push_back(static_cast<int>(numbers.at(0)));
        } else if (name == "VS") {
            read.speed = static_cast<int>(numbers.at(0));
        } else if (name == "LT") {
            dashed = !numbers.empty();
        } else if (name == "PU") {
            // A PU without numbers lifts the pen where it stands and starts nothing. With several
            // pairs the pen comes to rest at the last one, so the stroke starts there.
            if (numbers.size() >= 2) {
                read.strokes.push_back({point(numbers.size() - 2)});
                // The line type in force when the stroke starts is stored with it, which keeps
                // this list in step with strokes, one entry to each.
                read.dashed.push_back(dashed);
            }
        } else if (name == "PD") {
            EXPECT_FALSE(read.strokes.empty()) << "a pen down with no place to start";
            for (std::size_t k = 0; k + 1 < numbers.size(); k += 2)
                read.strokes.back().push_back(point(k));
        } else {
            // An instruction the reader does not know fails the test instead of being passed over,
            // since it could move the pen or change the units without the comparison noticing.
            ADD_FAILURE() << "an instruction not written: " << instruction;
        }
    }
    return read;
}

// The SVG's paths as strokes of points, in their order.
std::vector<std::vector<std::array<double, 2>>> SvgStrokes(const std::string& svg) {
    std::vector<std::vector<std::array<double, 2>>> strokes;
    const std::regex path("<path d=\"M ([^\"]*)\"/>");
    const std::regex point("(-?[0-9.]+),(-?[0-9.]+)");
    for (std::sregex_iterator it(svg.begin(), svg.end(), path), end; it != end; ++it) {
        const std::string d = (*it)[1];
        strokes.emplace_back();
        for (std::sregex_iterator p(d.begin(), d.end(), point); p != end; ++p)
            strokes.back().push_back({std::stod((*p)[1]), std::stod((*p)[2])});
    }
    return strokes;
}

TEST(PlotPicture, AnHpglPlotDrawsTheSvgPlotsStrokesInPlotterUnits) {
    ScratchFolder folder;
    folder.write("ring.stl", StlBinary(Torus(30, 12)));
    // Width and height are in millimetres even for the page given in inches, because ReadHpgl
    // works in millimetres throughout.
    struct Case {
        std::string options;
        double width, height;
        bool centred;
        std::optional<int> speed;
    };
    // The hp7475a case names no page and expects 297 by 210, the page lying on its side. Only the
    // hp7586b case expects coordinates counted from the middle of the page.
    const Case cases[] = {
        {"--hidden-lines --rotate X:-50", 210, 297, false, std::nullopt},
        {"--device hp7475a --pen-speed 10 --rotate Y:20", 297, 210, false, 10},
        {"--device hp7586b --page a3 --margin 20 --hidden-lines", 297, 420, true, std::nullopt},
        {"--units in --page letter --rotate X:30", 8.5 * 25.4, 11 * 25.4, false, std::nullopt},
    };
    for (const Case& c : cases) {
        const Outcome hpgl = RunBinary("render ring.stl ring.plt " + c.options, folder.path());
        ASSERT_EQ(hpgl.status, 0) << hpgl.output;
        // The device and the pen speed are taken out because render refuses them for an SVG. The
        // other options stay, so both runs plot the same view.
        std::string svgOptions = std::regex_replace(c.options, std::regex("--device \\S+ ?"), "");
        svgOptions = std::regex_replace(svgOptions, std::regex("--pen-speed \\S+ ?"), "");
        // This device brings its own page, and with --device gone the SVG would be laid out on the
        // default one. The page is therefore named outright.
        if (c.options.find("--device hp7475a") != std::string::npos)
            svgOptions += " --page 297x210";
        const Outcome svg = RunBinary("render ring.stl ring.svg " + svgOptions, folder.path());
        ASSERT_EQ(svg.status, 0) << svg.output;
        EXPECT_EQ(hpgl.output, svg.output) << "the same strokes, told alike";

        const HpglRead read = ReadHpgl(folder.read("ring.plt"), c.height, c.centred, c.width);
        EXPECT_TRUE(read.initialised);
        EXPECT_EQ(read.pens, (std::vector<int>{1, 0})) << "pen 1, then put back";
        EXPECT_EQ(read.speed, c.speed);
        std::vector<std::vector<std::array<double, 2>>> expected =
            SvgStrokes(folder.read("ring.svg"));
        const bool inches = c.options.find("--units in") != std::string::npos;
        ASSERT_EQ(read.strokes.size(), expected.size()) << c.options;
        std::size_t points = 0;
        for (const auto& stroke : expected)
            points += stroke.size();
        // Makes sure the comparison below has something to compare: two empty plots would agree as
        // well.
        ASSERT_GT(points, 100U);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // Strokes and points are compared by index, so the two files must agree in the order
            // and direction of drawing, not just in the lines drawn.
            ASSERT_EQ(read.strokes[i].size(), expected[i].size()) << c.options << " stroke " << i;
            for (std::size_t k = 0; k < expected[i].size(); ++k) {
                // An SVG in inches gives its coordinates in inches, while those read from the HPGL
                // file are in millimetres.
                const double scale = inches ? 25.4 : 1;
                // Half a plotter unit, and what the SVG's three or four decimals round away.
                const double within = 0.0125 + (inches ? 0.00005 * 25.4 : 0.0005) + 1e-9;
                EXPECT_NEAR(read.strokes[i][k][0], expected[i][k][0] * scale, within) << c.options;
                EXPECT_NEAR(read.strokes[i][k][1], expected[i][k][1] * scale, within) << c.options;
            }
        }
    }
}

// Each connected part in the fewest strokes: one where every point meets an even number of
// segments, else half its odd points; overlaps on one line drawn once, cut where they end.
TEST(PenPath, EachPartIsDrawnInTheFewestStrokesAndOverlapsOnce) {
    ScratchFolder folder;
    std::filesystem::copy_file(std::filesystem::path(TRIMENSA_SOURCE_DATA_DIR) / "CUBE.FIG",
                               folder.path() / "CUBE.FIG");
    const Outcome run =
        RunBinary("render CUBE.FIG cube.svg --units mm --rotate Y:30", folder.path());
    ASSERT_EQ(run.status, 0) << run.output;
    // Three edges meet at each of the cube's eight corners, so all eight are odd, and half of them
    // gives the 4 strokes for 12 edges.
    EXPECT_NE(run.output.find("12 segments in 4 strokes"), std::string::npos) << run.output;
    int paths = 0;
    EXPECT_EQ(PathSegments(folder.read("cube.svg"), paths).size(), 12U);
    EXPECT_EQ(paths, 4);

    const PagePoint a{0, 0}, b{2, 0}, c{2, 2}, d{0, 2}, e{1, 0}, f{3, 0}, g{9, 9}, h{9, 8};
    struct Case {
        const char* what;
        std::vector<PageSegment> segments;
        std::size_t strokes;
        std::size_t merged;  // segments once overlaps are merged
    };
    // In the three arms, e meets three segments and a, b and g one each: four odd points, two
    // strokes. In the overlap, 0 to 2 and 1 to 3 on one line are cut at 1 and 2 into three
    // segments, which make one stroke. Segments that only touch at an end stay as they are.
    const Case cases[] = {
        {"a closed square: all even", {{a, b}, {b, c}, {c, d}, {d, a}}, 1, 4},
        {"a square and a tail: two odd", {{a, b}, {b, c}, {c, d}, {d, a}, {b, f}}, 1, 5},
        {"three arms from a point: four odd", {{e, a}, {e, b}, {e, g}}, 2, 3},
        {"two parts", {{a, b}, {g, h}}, 2, 2},
        {"one edge twice, either way", {{a, b}, {b, a}}, 1, 1},
        {"overlapping on one line", {{a, b}, {e, f}}, 1, 3},
        {"one within another", {{a, f}, {e, b}}, 1, 3},
        {"end to end is no overlap", {{a, e}, {e, b}}, 1, 2},
    };
    for (const Case& k : cases) {
        // Overlaps are merged first, because FewestStrokes is expected to draw each segment it is
        // given once, and a doubled edge would then be drawn twice.
        const std::vector<PageSegment> merged = MergeOverlaps(k.segments, 1e-3);
        EXPECT_EQ(merged.size(), k.merged) << k.what;
        const std::vector<Polyline> strokes = FewestStrokes(merged);
        EXPECT_EQ(strokes.size(), k.strokes) << k.what;
        std::size_t drawn = 0;
        for (const Polyline& stroke : strokes)
            drawn += stroke.size() - 1;
        EXPECT_EQ(drawn, merged.size()) << k.what << ": every segment once";
    }
}

TEST(PenPath, TheOrderShortensTheTravelOfAScatteredDrawing) {
    // The fixed seed gives the same drawing on every run, so the demand for a fifth of the travel
    // does not pass or fail by chance.
    std::mt19937 random(25);
    std::uniform_real_distribution<double> place(0, 200);
    std::vector<PageSegment> segments;
    for (int i = 0; i < 300; ++i) {
        const PagePoint from{place(random), place(random)};
        // Each segment is only about 2.2 long on a field of 200 by 200, so nearly all the pen's
        // movement is travel between segments, which is what the order can shorten.
        segments.push_back({from, {from.x + 1, from.y + 2}});
    }
    const std::vector<Polyline> joined = JoinSegments(segments);
    const std::vector<Polyline> ordered = OrderForTravel(joined, {0, 0});
    ASSERT_EQ(ordered.size(), joined.size());
    EXPECT_LT(PenTravel(ordered, {0, 0}), PenTravel(joined, {0, 0}) / 5);
    // Every polyline drawn once, some turned round.
    std::multiset<std::pair<double, double>> before, after;
    // The least x and the least y of the two ends are the same whichever end comes first, so a
    // polyline that was turned round still matches. The multisets keep duplicates, so one lost or
    // drawn twice would show.
    for (const Polyline& p : joined)
        before.insert({std::min(p.front().x, p.back().x), std::min(p.front().y, p.back().y)});
    for (const Polyline& p : ordered)
        after.insert({std::min(p.front().x, p.back().x), std::min(p.front().y, p.back().y)});
    EXPECT_EQ(before, after);
}

}  // namespace
}  // namespace trimensa::testing
