// Technical drawings: a true-scale plot measures as the model does, in SVG and in HPGL; a sheet of
// three views of a cube with a hole shows the hole's hidden edges dashed where they are hidden,
// each view in its place, third-angle or first-angle.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

#include "tests/app/BinaryRun.h"
#include "tests/support/ScratchFolder.h"

namespace trimensa::testing {
namespace {

// A cube of `side` units centred at the origin with a square hole `hole` across through it from
// top to bottom, as an OBJ of triangles (y up, as OBJ has it).
std::string CubeWithHole(double side, double hole) {
    const double o = side / 2, i = hole / 2;
    std::string obj;
    auto vertex = [&](double x, double y, double z) {
        obj += "v " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + "\n";
    };
    // Outer corners 1-8 (bit 1 x, bit 2 y, bit 4 z), inner corners 9-16 likewise.
    for (const double r : {o, i}) {
        for (int c = 0; c < 8; ++c)
            vertex(c & 1 ? r : -r, c & 2 ? o : -o, c & 4 ? r : -r);
    }
    auto quad = [&](int a, int b, int c, int d) {
        obj += "f " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + "\n";
        obj += "f " + std::to_string(a) + " " + std::to_string(c) + " " + std::to_string(d) + "\n";
    };
    // The outer sides: around x and z, at the bottom (y -) and top (y +).
    const int around[4] = {0, 1, 5, 4};  // x-z-, x+z-, x+z+, x-z+
    for (int k = 0; k < 4; ++k) {
        const int a = around[k], b = around[(k + 1) % 4];
        quad(1 + a, 1 + b, 1 + (b | 2), 1 + (a | 2));              // outer wall
        quad(9 + (b | 2), 9 + b, 9 + a, 9 + (a | 2));              // the hole's wall, facing in
        quad(1 + (a | 2), 1 + (b | 2), 9 + (b | 2), 9 + (a | 2));  // the top's ring
        quad(1 + b, 1 + a, 9 + a, 9 + b);                          // the bottom's ring
    }
    return obj;
}

struct Line {
    double x0, y0, x1, y1;
    double length() const { return std::hypot(x1 - x0, y1 - y0); }
};

// The segments of the paths in the SVG's layer `pen` (none when it has no such layer).
std::vector<Line> LayerLines(const std::string& svg, int pen) {
    std::vector<Line> lines;
    const std::size_t start = svg.find("id=\"layer" + std::to_string(pen) + "\"");
    if (start == std::string::npos)
        return lines;
    const std::string layer = svg.substr(start, svg.find("</g>", start) - start);
    const std::regex path("<path d=\"M ([^\"]*)\"/>");
    const std::regex point("(-?[0-9.]+),(-?[0-9.]+)");
    for (std::sregex_iterator it(layer.begin(), layer.end(), path), end; it != end; ++it) {
        const std::string d = (*it)[1];
        std::vector<std::array<double, 2>> points;
        for (std::sregex_iterator p(d.begin(), d.end(), point); p != end; ++p)
            points.push_back({std::stod((*p)[1]), std::stod((*p)[2])});
        for (std::size_t k = 1; k < points.size(); ++k)
            lines.push_back({points[k - 1][0], points[k - 1][1], points[k][0], points[k][1]});
    }
    return lines;
}

std::array<double, 4> BoxOf(const std::vector<Line>& lines) {
    std::array<double, 4> box{1e9, 1e9, -1e9, -1e9};
    for (const Line& l : lines) {
        box = {std::min({box[0], l.x0, l.x1}), std::min({box[1], l.y0, l.y1}),
               std::max({box[2], l.x0, l.x1}), std::max({box[3], l.y0, l.y1})};
    }
    return box;
}

TEST(TechnicalViews, ATrueScaleCubeMeasuresItsSideOnThePageInSvgAndHpgl) {
    ScratchFolder folder;
    folder.write("cube.obj", CubeWithHole(40, 10));
    for (const std::string view : {"front", "top", "iso"}) {
        const std::string options = " --true-scale --keep-units --view " + view;
        const Outcome svg = RunBinary("render cube.obj cube.svg" + options, folder.path());
        ASSERT_EQ(svg.status, 0) << svg.output;
        const std::array<double, 4> box = BoxOf(LayerLines(folder.read("cube.svg"), 1));
        const double expected = view == "iso" ? 40 * std::sqrt(2.0) : 40;  // across its diagonal
        EXPECT_NEAR(box[2] - box[0], expected, 0.05) << view;
        if (view != "iso") {
            EXPECT_NEAR(box[3] - box[1], 40, 0.05) << view;
        }
        // Centred in the margins of an A4 page.
        EXPECT_NEAR(box[0] + box[2], 210, 0.05) << view;
        EXPECT_NEAR(box[1] + box[3], 297, 0.05) << view;

        const Outcome hpgl = RunBinary("render cube.obj cube.hpgl" + options, folder.path());
        ASSERT_EQ(hpgl.status, 0) << hpgl.output;
        const std::string text = folder.read("cube.hpgl");
        long least = 1L << 40, most = -(1L << 40);
        const std::regex pair("(-?\\d+),(-?\\d+)");
        for (std::sregex_iterator it(text.begin(), text.end(), pair), end; it != end; ++it) {
            least = std::min(least, std::stol((*it)[1]));
            most = std::max(most, std::stol((*it)[1]));
        }
        EXPECT_NEAR(static_cast<double>(most - least) / 40, expected, 0.05) << view;
    }
    // Too large for the page at its own size: refused in one line, nothing written.
    folder.write("large.obj", CubeWithHole(400, 100));
    const Outcome large =
        RunBinary("render large.obj large.svg --true-scale --keep-units", folder.path());
    EXPECT_EQ(large.status, 1);
    EXPECT_EQ(large.output,
              "trimensa: render: at true scale the drawing is 400 mm x 400 mm, more than the "
              "page holds within its margins (190 mm x 277 mm)\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "large.svg"));
}

// The dashed lines of the sheet, each as a vertical line's x and its length, within a region.
struct Region {
    double left, top, right, bottom;
    bool holds(const Line& l) const {
        return std::min(l.x0, l.x1) >= left && std::max(l.x0, l.x1) <= right &&
               std::min(l.y0, l.y1) >= top && std::max(l.y0, l.y1) <= bottom;
    }
};

TEST(TechnicalViews, AThreeViewSheetShowsTheHolesHiddenEdgesDashedWhereTheyAreHidden) {
    ScratchFolder folder;
    folder.write("cube.obj", CubeWithHole(40, 10));
    for (const bool firstAngle : {false, true}) {
        const Outcome run = RunBinary(
            std::string("render cube.obj sheet.svg --views front,top,right --hidden-lines dashed "
                        "--true-scale --keep-units --page 297x210") +
                (firstAngle ? " --first-angle" : ""),
            folder.path());
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string svg = folder.read("sheet.svg");
        const std::vector<Line> seen = LayerLines(svg, 1);
        const std::vector<Line> dashed = LayerLines(svg, 2);
        EXPECT_NE(svg.find("stroke-dasharray"), std::string::npos);
        // Three squares of 40 mm with a gap of 4 mm (a tenth of the largest view): the sheet
        // is 84 mm across and high, centred on the page.
        const std::array<double, 4> box = BoxOf(seen);
        ASSERT_NEAR(box[2] - box[0], 84, 0.05) << firstAngle;
        ASSERT_NEAR(box[3] - box[1], 84, 0.05) << firstAngle;
        const double left = box[0], top = box[1];
        // Third-angle: the top view over the front, the right view on the front's right;
        // first-angle: the top view below it, the right view on its left.
        const double frontX = firstAngle ? left + 44 : left;
        const double frontY = firstAngle ? top : top + 44;
        const Region front{frontX - 0.01, frontY - 0.01, frontX + 40.01, frontY + 40.01};
        const Region topView{frontX - 0.01, (firstAngle ? frontY + 44 : top) - 0.01, frontX + 40.01,
                             (firstAngle ? frontY + 84 : top + 40) + 0.01};
        const double rightX = firstAngle ? left : left + 44;
        const Region right{rightX - 0.01, frontY - 0.01, rightX + 40.01, frontY + 40.01};
        // The hole's walls behind the front and the side: two dashed lines through each, 10 mm
        // apart, 40 mm long; the front and back walls drawn once.
        for (const auto& [region, name] : {std::pair{front, "front"}, std::pair{right, "right"}}) {
            std::vector<double> xs;
            for (const Line& l : dashed) {
                if (!region.holds(l))
                    continue;
                EXPECT_NEAR(l.x0, l.x1, 1e-3) << name << ": upright";
                EXPECT_NEAR(l.length(), 40, 0.05) << name;
                xs.push_back(l.x0 - region.left - 0.01);
            }
            std::sort(xs.begin(), xs.end());
            ASSERT_EQ(xs.size(), 2U) << name << (firstAngle ? " first" : " third") << "-angle";
            EXPECT_NEAR(xs[0], 15, 0.05) << name;
            EXPECT_NEAR(xs[1], 25, 0.05) << name;
        }
        // From the top the hole is in sight: solid, and nothing there dashed.
        int hole = 0;
        for (const Line& l : seen)
            hole += topView.holds(l) && std::fabs(l.length() - 10) < 0.05;
        EXPECT_EQ(hole, 4) << "the hole's square from above";
        for (const Line& l : dashed)
            EXPECT_FALSE(topView.holds(l)) << "dashed in the top view: " << l.x0 << "," << l.y0;
        EXPECT_EQ(dashed.size(), 4U);
    }
    // Fitted to the page, the views keep one scale: a slab 60 wide, 10 high and 30 deep has a
    // top view as wide as its front, over it with a gap of 6 (a tenth of 60).
    std::string slab;
    for (int c = 0; c < 8; ++c) {
        slab += "v " + std::to_string(c & 1 ? 30 : -30) + " " + std::to_string(c & 2 ? 5 : -5) +
                " " + std::to_string(c & 4 ? 15 : -15) + "\n";
    }
    slab +=
        "f 1 3 4\nf 1 4 2\nf 5 6 8\nf 5 8 7\nf 1 2 6\nf 1 6 5\nf 3 7 8\nf 3 8 4\n"
        "f 1 5 7\nf 1 7 3\nf 2 4 8\nf 2 8 6\n";
    folder.write("slab.obj", slab);
    const Outcome fitted =
        RunBinary("render slab.obj fitted.svg --views front,top --hidden-lines", folder.path());
    ASSERT_EQ(fitted.status, 0) << fitted.output;
    const std::array<double, 4> box = BoxOf(LayerLines(folder.read("fitted.svg"), 1));
    EXPECT_NEAR((box[3] - box[1]) / (box[2] - box[0]), 46.0 / 60, 1e-3) << "10, 6 and 30 high";
}

}  // namespace
}  // namespace trimensa::testing
