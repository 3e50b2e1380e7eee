// Hidden lines left out: a cube seen from a corner keeps the nine edges a person sees and none
// of the three behind it; on a sphere no part of a line behind the surface is left.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <regex>
#include <set>

#include "app/CommandLineReaders.h"
#include "models/ImportModel.h"
#include "tests/app/BinaryRun.h"
#include "tests/models/ModelFixtures.h"
#include "tests/support/ScratchFolder.h"
#include "viewer/HiddenLines.h"
#include "viewer/PlotPicture.h"
#include "viewer/Render.h"

namespace trimensa::testing {
namespace {

// A globe of `around` x `high` quads, as an OBJ with the poles' triangles.
std::string SphereObj(int around, int high, float radius) {
    std::string obj = "v 0 " + std::to_string(radius) + " 0\n";
    for (int j = 1; j < high; ++j) {
        const double polar = std::numbers::pi * j / high;
        for (int i = 0; i < around; ++i) {
            const double azimuth = 2 * std::numbers::pi * i / around;
            obj += "v " + std::to_string(radius * std::sin(polar) * std::cos(azimuth)) + " " +
                   std::to_string(radius * std::cos(polar)) + " " +
                   std::to_string(radius * std::sin(polar) * std::sin(azimuth)) + "\n";
        }
    }
    obj += "v 0 " + std::to_string(-radius) + " 0\n";
    auto ring = [&](int j, int i) { return 2 + (j - 1) * around + (i % around); };
    const int south = 2 + (high - 1) * around;
    for (int i = 0; i < around; ++i) {
        obj += "f 1 " + std::to_string(ring(1, i + 1)) + " " + std::to_string(ring(1, i)) + "\n";
        for (int j = 1; j + 1 < high; ++j) {
            obj += "f " + std::to_string(ring(j, i)) + " " + std::to_string(ring(j, i + 1)) + " " +
                   std::to_string(ring(j + 1, i + 1)) + " " + std::to_string(ring(j + 1, i)) + "\n";
        }
        obj += "f " + std::to_string(south) + " " + std::to_string(ring(high - 1, i)) + " " +
               std::to_string(ring(high - 1, i + 1)) + "\n";
    }
    return obj;
}

struct Viewed {
    std::unique_ptr<Console> console = std::make_unique<Console>();
    std::unique_ptr<Program> program = std::make_unique<Program>(*console);
    std::vector<SpacePoint> corners;
    std::vector<std::array<int, 3>> triangles;
};

// The model imported as render imports it, its faces kept, and viewed after the turns.
Viewed View(const std::string& obj, const RenderSettings& settings) {
    ImportSettings import;
    import.keepSurface = true;
    const ImportedModel model = ImportModel(obj, "model.obj", import, CommandLineReaders());
    Viewed viewed;
    viewed.program->figure = model.figure;
    for (const Vertex& v : model.surface.vertices)
        viewed.corners.push_back(v);
    for (const std::span<const int> face : model.surface.faces) {
        for (std::size_t i = 1; i + 1 < face.size(); ++i)
            viewed.triangles.push_back({face[0] - 1, face[i] - 1, face[i + 1] - 1});
    }
    RenderView(*viewed.program, settings, viewed.corners);
    return viewed;
}

// Simplified or not, every line of the figure is an edge of one of the faces kept with it, in
// the figure's own coordinates to the last bit.
TEST(HiddenLines, TheFacesKeptWithAModelAreThoseItsLinesLieOn) {
    for (const std::string& model : {ObjText(Torus(24, 12)), StlBinary(Torus(80, 40))}) {
        ImportSettings import;
        import.keepSurface = true;
        const ImportedModel imported = ImportModel(model, "model", import, CommandLineReaders());
        const Figure& figure = imported.figure;
        std::set<std::pair<std::array<float, 3>, std::array<float, 3>>> edges;
        for (const std::span<const int> face : imported.surface.faces) {
            for (std::size_t i = 0; i < face.size(); ++i) {
                const Vertex& a = imported.surface.vertices[face[i] - 1];
                const Vertex& b = imported.surface.vertices[face[(i + 1) % face.size()] - 1];
                edges.insert({std::min(a, b), std::max(a, b)});
            }
        }
        for (int i = 1; i <= figure.lineCount; ++i) {
            const int p = figure.lines.fromPoint[i], q = figure.lines.toPoint[i];
            const std::array<float, 3> a{figure.points.x[p], figure.points.y[p],
                                         figure.points.z[p]};
            const std::array<float, 3> b{figure.points.x[q], figure.points.y[q],
                                         figure.points.z[q]};
            EXPECT_TRUE(edges.count({std::min(a, b), std::max(a, b)})) << "line " << i;
        }
        EXPECT_GT(figure.lineCount, 500);
    }
    EXPECT_TRUE(ImportModel(StlBinary(Torus(80, 40)), "torus.stl", {}, CommandLineReaders())
                    .surface.faces.empty())
        << "only when asked";
}

// A corner towards the eye: a quarter of a right angle about y, then the cube's diagonal
// brought onto the view's axis about x.
const RenderSettings fromACorner{{{Axis::y, 45}, {Axis::x, 35.26439F}}, 2.0F, {}};

TEST(HiddenLines, ACubeSeenFromACornerKeepsItsNineVisibleEdgesAndNoneOfTheThreeHidden) {
    const std::string cube = ObjText(UnitCube());
    Viewed viewed = View(cube, fromACorner);
    const Program& program = *viewed.program;
    ASSERT_EQ(program.figure.lineCount, 12);
    // The corner farthest from the eye, and the one nearest.
    int farthest = 1, nearest = 1;
    for (int n = 1; n <= program.figure.pointCount; ++n) {
        if (program.figure.points.z[n] > program.figure.points.z[farthest])
            farthest = n;
        if (program.figure.points.z[n] < program.figure.points.z[nearest])
            nearest = n;
    }
    EXPECT_NEAR(program.figure.points.x[nearest], 0, 1e-3) << "a corner faces the eye";
    EXPECT_NEAR(program.figure.points.y[nearest], 0, 1e-3);

    const std::vector<ScreenSegment> all = FigureSegments(program);
    const std::vector<ScreenSegment> visible =
        VisibleSegments(program, viewed.corners, viewed.triangles);
    ASSERT_EQ(all.size(), 12U) << "the whole cube on the screen";
    ASSERT_EQ(visible.size(), 9U);
    // Each visible segment is a whole edge, exactly; the three left out meet at the far corner.
    int line = 0;
    for (int i = 1; i <= 12; ++i) {
        const bool behind = program.figure.lines.fromPoint[i] == farthest ||
                            program.figure.lines.toPoint[i] == farthest;
        const ScreenSegment& edge = all[i - 1];
        bool kept = false;
        for (const ScreenSegment& s : visible) {
            kept =
                kept || (s.x0 == edge.x0 && s.y0 == edge.y0 && s.x1 == edge.x1 && s.y1 == edge.y1);
        }
        EXPECT_EQ(kept, !behind) << "edge " << i;
        line += kept;
    }
    EXPECT_EQ(line, 9);

    // The command line draws the same nine.
    ScratchFolder folder;
    folder.write("cube.obj", cube);
    const Outcome run = RunBinary(
        "render cube.obj cube.svg --hidden-lines --rotate Y:45 --rotate X:35.26439 --scale 2",
        folder.path());
    ASSERT_EQ(run.status, 0) << run.output;
    // The corner facing the eye and three on the outline meet three lines each: two strokes.
    // (Three polylines in the figure's order: the cube is imported mirrored into the view's
    // left-handed axes, its front to the eye, and the joining follows its lines' order.)
    EXPECT_NE(run.output.find("9 segments in 2 strokes; the pen lifts 3 times in the figure's "
                              "order, 2 as drawn"),
              std::string::npos)
        << run.output;
}

// Whether a triangle lies between the eye and the point, before the point and within `inside`
// of its edges (as a share of them: above 0 well inside, below 0 a hair outside) (Moller and
// Trumbore's crossing of a ray and a triangle, in double precision).
bool Covered(const SpacePoint& p, const std::vector<SpacePoint>& corners,
             const std::vector<std::array<int, 3>>& triangles, float eyeZ, double inside) {
    const double eye[3] = {0, 0, eyeZ};
    const double ray[3] = {p[0] - eye[0], p[1] - eye[1], p[2] - eye[2]};
    for (const std::array<int, 3>& t : triangles) {
        const SpacePoint &a = corners[t[0]], &b = corners[t[1]], &c = corners[t[2]];
        const double e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const double e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const double h[3] = {ray[1] * e2[2] - ray[2] * e2[1], ray[2] * e2[0] - ray[0] * e2[2],
                             ray[0] * e2[1] - ray[1] * e2[0]};
        const double det = e1[0] * h[0] + e1[1] * h[1] + e1[2] * h[2];
        if (std::fabs(det) < 1e-12)
            continue;
        const double s[3] = {eye[0] - a[0], eye[1] - a[1], eye[2] - a[2]};
        const double u = (s[0] * h[0] + s[1] * h[1] + s[2] * h[2]) / det;
        const double q[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2],
                             s[0] * e1[1] - s[1] * e1[0]};
        const double v = (ray[0] * q[0] + ray[1] * q[1] + ray[2] * q[2]) / det;
        const double along = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) / det;
        if (u > inside && v > inside && u + v < 1 - inside && along > 0 && along < 1 - 1e-4)
            return true;
    }
    return false;
}

TEST(HiddenLines, NoPartOfALineBehindASphereIsLeftAndNoneInFrontIsTaken) {
    for (const RenderSettings& settings :
         {RenderSettings{}, RenderSettings{{{Axis::x, 30}, {Axis::y, 10}}, 2.0F, {}}}) {
        Viewed viewed = View(SphereObj(24, 12, 1), settings);
        const Program& program = *viewed.program;
        const Figure& figure = program.figure;
        ASSERT_GT(figure.lineCount, 500) << "every edge but the quads' diagonals";
        std::vector<SpaceSegment> lines;
        SpacePoint centre{0, 0, 0};
        for (int n = 1; n <= figure.pointCount; ++n) {
            centre = {centre[0] + figure.points.x[n] / figure.pointCount,
                      centre[1] + figure.points.y[n] / figure.pointCount,
                      centre[2] + figure.points.z[n] / figure.pointCount};
        }
        for (int i = 1; i <= figure.lineCount; ++i) {
            const int a = figure.lines.fromPoint[i], b = figure.lines.toPoint[i];
            lines.push_back({{figure.points.x[a], figure.points.y[a], figure.points.z[a]},
                             {figure.points.x[b], figure.points.y[b], figure.points.z[b]}});
        }
        const float eyeZ = program.view.eyeZ;
        // How squarely the sphere faces the eye at a point: 1 straight at it, below 0 turned
        // away (the globe's coarse faces stand out of the sphere by up to a band's angle).
        auto facing = [&](const SpacePoint& p) {
            const double n[3] = {p[0] - centre[0], p[1] - centre[1], p[2] - centre[2]};
            const double e[3] = {-p[0], -p[1], eyeZ - p[2]};
            return (n[0] * e[0] + n[1] * e[1] + n[2] * e[2]) /
                   std::sqrt((n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) *
                             (e[0] * e[0] + e[1] * e[1] + e[2] * e[2]));
        };
        auto at = [&](const SpaceSegment& s, double t) {
            return SpacePoint{static_cast<float>(s.from[0] + t * (s.to[0] - s.from[0])),
                              static_cast<float>(s.from[1] + t * (s.to[1] - s.from[1])),
                              static_cast<float>(s.from[2] + t * (s.to[2] - s.from[2]))};
        };
        std::vector<std::vector<std::pair<double, double>>> parts(lines.size());
        for (const SegmentPart& part : VisibleParts(lines, viewed.corners, viewed.triangles, eyeZ))
            parts[part.segment].emplace_back(part.begin, part.end);
        int front = 0, back = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Every point left is in sight, every point taken out is behind a face: a hundred
            // points along each line, those within a hair of a part's ends or the line's own
            // (corners, which the faces behind them touch) aside.
            for (int k = 2; k <= 98; ++k) {
                const double t = k / 100.0;
                bool left = false, nearAnEnd = false;
                for (const auto& [begin, end] : parts[i]) {
                    left = left || (t >= begin && t <= end);
                    nearAnEnd =
                        nearAnEnd || std::fabs(t - begin) < 0.02 || std::fabs(t - end) < 0.02;
                }
                if (nearAnEnd)
                    continue;
                const SpacePoint p = at(lines[i], t);
                if (left) {
                    EXPECT_FALSE(Covered(p, viewed.corners, viewed.triangles, eyeZ, 1e-3))
                        << "line " << i + 1 << " at " << t << " is left but hidden";
                } else {
                    EXPECT_TRUE(Covered(p, viewed.corners, viewed.triangles, eyeZ, -1e-3))
                        << "line " << i + 1 << " at " << t << " is taken out but in sight";
                }
            }
            const double least = std::min(facing(lines[i].from), facing(lines[i].to));
            const double most = std::max(facing(lines[i].from), facing(lines[i].to));
            if (least > 0.3) {
                EXPECT_EQ(parts[i], (std::vector<std::pair<double, double>>{{0, 1}}))
                    << "a line on the front is whole: " << i + 1;
                ++front;
            }
            if (most < -0.3) {
                EXPECT_TRUE(parts[i].empty()) << "a line on the back is gone: " << i + 1;
                ++back;
            }
        }
        EXPECT_GT(front, 100);
        EXPECT_GT(back, 100);
    }
}

// A ring seen from above at a slant: its far side runs behind its near one and comes out
// beyond it, so that lines are cut part way.
TEST(HiddenLines, ARingHidesPartsOfItsFarSideAsRaysFromTheEyeFindThem) {
    Viewed viewed = View(ObjText(Torus(24, 12)), {{{Axis::x, -60}}, std::nullopt, {}});
    const Program& program = *viewed.program;
    const Figure& figure = program.figure;
    std::vector<SpaceSegment> lines;
    for (int i = 1; i <= figure.lineCount; ++i) {
        const int a = figure.lines.fromPoint[i], b = figure.lines.toPoint[i];
        lines.push_back({{figure.points.x[a], figure.points.y[a], figure.points.z[a]},
                         {figure.points.x[b], figure.points.y[b], figure.points.z[b]}});
    }
    const float eyeZ = program.view.eyeZ;
    std::vector<std::vector<std::pair<double, double>>> parts(lines.size());
    for (const SegmentPart& part : VisibleParts(lines, viewed.corners, viewed.triangles, eyeZ))
        parts[part.segment].emplace_back(part.begin, part.end);
    int cut = 0, checked = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const auto& [begin, end] : parts[i])
            cut += begin > 0.02 || end < 0.98;
        for (int k = 2; k <= 98; k += 4) {
            const double t = k / 100.0;
            bool left = false, nearAnEnd = false;
            for (const auto& [begin, end] : parts[i]) {
                left = left || (t >= begin && t <= end);
                nearAnEnd = nearAnEnd || std::fabs(t - begin) < 0.02 || std::fabs(t - end) < 0.02;
            }
            if (nearAnEnd)
                continue;
            const SpaceSegment& s = lines[i];
            const SpacePoint p{static_cast<float>(s.from[0] + t * (s.to[0] - s.from[0])),
                               static_cast<float>(s.from[1] + t * (s.to[1] - s.from[1])),
                               static_cast<float>(s.from[2] + t * (s.to[2] - s.from[2]))};
            EXPECT_EQ(left,
                      !Covered(p, viewed.corners, viewed.triangles, eyeZ, left ? 1e-3 : -1e-3))
                << "line " << i + 1 << " at " << t;
            ++checked;
        }
    }
    EXPECT_GT(cut, 10) << "lines cut part way";
    EXPECT_GT(checked, 5000);
}

// A plot at the model's own detail draws every seen edge of a model far beyond a figure's 749
// lines, each cut where the model's whole surface hides it, as rays from the eye find.
TEST(HiddenLines, APlotAtTheModelsDetailDrawsAllItsSeenEdgesWithTheirHiddenPartsOut) {
    const std::string stl = StlBinary(Torus(90, 40));
    ImportSettings import;
    import.keepSurface = true;
    import.keepDetail = true;
    const ImportedModel model = ImportModel(stl, "ring.stl", import, CommandLineReaders());
    ASSERT_TRUE(model.figureIsBox) << "too large for a figure";
    ASSERT_GT(model.surface.lines.size(), 3000U) << "seen edges, none simplified away";
    Console console;
    Program program(console);
    program.figure = model.figure;
    std::vector<SpacePoint> corners(model.surface.vertices.begin(), model.surface.vertices.end());
    std::vector<std::array<int, 3>> triangles;
    for (const std::span<const int> face : model.surface.faces)
        triangles.push_back({face[0] - 1, face[1] - 1, face[2] - 1});
    RenderView(program, {{{Axis::x, -60}}, std::nullopt, {}}, corners);
    std::vector<SpaceSegment> lines;
    std::vector<std::array<int, 2>> edges;
    for (const auto& [from, to] : model.surface.lines) {
        lines.push_back({corners[from - 1], corners[to - 1]});
        edges.push_back({from - 1, to - 1});
    }
    const float eyeZ = program.view.eyeZ;
    const std::vector<SegmentPart> parts = VisibleParts(lines, corners, triangles, eyeZ);
    std::vector<std::vector<std::pair<double, double>>> kept(lines.size());
    for (const SegmentPart& part : parts)
        kept[part.segment].emplace_back(part.begin, part.end);
    std::mt19937 random(35);
    std::uniform_int_distribution<std::size_t> pick(0, lines.size() - 1);
    int checked = 0, hidden = 0;
    for (int n = 0; n < 600; ++n) {
        const std::size_t i = pick(random);
        for (int k = 5; k <= 95; k += 15) {
            const double t = k / 100.0;
            bool left = false, nearAnEnd = false;
            for (const auto& [begin, end] : kept[i]) {
                left = left || (t >= begin && t <= end);
                nearAnEnd = nearAnEnd || std::fabs(t - begin) < 0.03 || std::fabs(t - end) < 0.03;
            }
            if (nearAnEnd)
                continue;
            const SpaceSegment& s = lines[i];
            const SpacePoint p{static_cast<float>(s.from[0] + t * (s.to[0] - s.from[0])),
                               static_cast<float>(s.from[1] + t * (s.to[1] - s.from[1])),
                               static_cast<float>(s.from[2] + t * (s.to[2] - s.from[2]))};
            EXPECT_EQ(left, !Covered(p, corners, triangles, eyeZ, left ? 1e-3 : -1e-3))
                << "edge " << i + 1 << " at " << t;
            ++checked;
            hidden += !left;
        }
    }
    EXPECT_GT(checked, 2000);
    EXPECT_GT(hidden, 300) << "the far side is behind the near one";

    // The command line plots the same parts: every one of them, none lost to a figure's limit.
    const std::vector<ScreenSegment> drawn =
        ModelSegments(program, corners, edges, triangles, {ScreenClip::whole});
    EXPECT_EQ(drawn.size(), parts.size());
    ScratchFolder folder;
    folder.write("ring.stl", stl);
    const Outcome run =
        RunBinary("render ring.stl ring.svg --hidden-lines --rotate X:-60", folder.path());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("simplified"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(std::to_string(parts.size()) + " segments in "), std::string::npos)
        << run.output;
}

// A smooth surface whose every edge is flat still plots: by its outline, the edges where it turns
// away from the eye. A ring seen from above, along its axis, is two circles, its rim and its
// hole's edge, one edge of each ring of quads in each, each closed: two strokes.
TEST(HiddenLines, ASmoothSurfacePlotsByItsOutline) {
    ScratchFolder folder;
    folder.write("ring.stl", StlBinary(Torus(48, 24)));
    const Outcome above = RunBinary(
        "render ring.stl ring.svg --hidden-lines --flat-angle 45 --rotate X:90", folder.path());
    ASSERT_EQ(above.status, 0) << above.output;
    EXPECT_NE(above.output.find(" 96 segments in 2 strokes;"), std::string::npos) << above.output;
    // Slanted, the outline is cut where the near side hides the far one: more strokes, as many
    // segments give or take those cut.
    const Outcome slanted = RunBinary(
        "render ring.stl ring.svg --hidden-lines --flat-angle 45 --rotate X:30", folder.path());
    ASSERT_EQ(slanted.status, 0) << slanted.output;
    std::smatch counts;
    ASSERT_TRUE(
        std::regex_search(slanted.output, counts, std::regex("(\\d+) segments in (\\d+) strokes")))
        << slanted.output;
    EXPECT_GT(std::stoi(counts[1]), 60);
    EXPECT_GT(std::stoi(counts[2]), 2);
    // Without hidden lines there is nothing to find an outline against: no edge to draw.
    const Outcome wire =
        RunBinary("render ring.stl ring.svg --units mm --flat-angle 45", folder.path());
    EXPECT_NE(wire.output.find(" 0 segments in 0 strokes"), std::string::npos) << wire.output;
}

}  // namespace
}  // namespace trimensa::testing
