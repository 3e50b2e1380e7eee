// Writes the sample figures of data/ in the program's own file format: a cube, a pyramid, a
// house, and a vase that fills the point table and nearly fills the line table.
// Run by hand when a sample changes; its output is committed:  figuregen data
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <utility>

#include "console/Console.h"
#include "files/FigureFile.h"
#include "program/Figure.h"
#include "text/Failure.h"

namespace trimensa {
namespace {

struct Point3 {
    float x, y, z;
};

void AddPoint(Figure& figure, Point3 p) {
    const int n = ++figure.pointCount;
    figure.points.x[n] = p.x;
    figure.points.y[n] = p.y;
    figure.points.z[n] = p.z;
}

void AddLine(Figure& figure, int from, int to) {
    const int n = ++figure.lineCount;
    figure.lines.fromPoint[n] = static_cast<std::int16_t>(from);
    figure.lines.toPoint[n] = static_cast<std::int16_t>(to);
}

void AddPoints(Figure& figure, std::initializer_list<Point3> points) {
    for (Point3 p : points)
        AddPoint(figure, p);
}

void AddLines(Figure& figure, std::initializer_list<std::pair<int, int>> lines) {
    for (auto [from, to] : lines)
        AddLine(figure, from, to);
}

// The eight corners of a box from (x0, y0, z0) to (x1, y1, z1) and its twelve edges, numbered
// after the points already there.
void AddBox(Figure& figure, Point3 low, Point3 high) {
    const int first = figure.pointCount;
    AddPoints(figure, {{low.x, low.y, low.z},
                       {high.x, low.y, low.z},
                       {high.x, high.y, low.z},
                       {low.x, high.y, low.z},
                       {low.x, low.y, high.z},
                       {high.x, low.y, high.z},
                       {high.x, high.y, high.z},
                       {low.x, high.y, high.z}});
    for (int i = 1; i <= 4; ++i) {
        AddLine(figure, first + i, first + i % 4 + 1);          // front face
        AddLine(figure, first + 4 + i, first + 4 + i % 4 + 1);  // back face
        AddLine(figure, first + i, first + 4 + i);              // the edges between them
    }
}

Figure Cube() {
    Figure figure;
    AddBox(figure, {-20, -20, -20}, {20, 20, 20});
    return figure;
}

Figure Pyramid() {
    Figure figure;
    AddPoints(figure, {{-25, -20, -25}, {25, -20, -25}, {25, -20, 25}, {-25, -20, 25}, {0, 25, 0}});
    AddLines(figure, {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 5}, {2, 5}, {3, 5}, {4, 5}});
    return figure;
}

// Walls, a ridged roof and a door in the front wall (the wall that faces the eye, at z = -15).
Figure House() {
    Figure figure;
    AddBox(figure, {-25, -20, -15}, {25, 5, 15});
    AddPoints(figure, {{-25, 22.5F, 0}, {25, 22.5F, 0}});  // 9, 10: the ridge
    AddLines(figure, {{9, 10}, {4, 9}, {8, 9}, {3, 10}, {7, 10}});
    AddPoints(figure, {{-5, -20, -15}, {-5, -5, -15}, {5, -5, -15}, {5, -20, -15}});  // 11-14: door
    AddLines(figure, {{11, 12}, {12, 13}, {13, 14}});
    return figure;
}

// Coordinates to two places, so that the listings stay readable (no 1.224647E-15 for a zero).
float Hundredths(double value) {
    return static_cast<float>(std::round(value * 100) / 100);
}

// A vase of 25 rings of 20 points, each ring closed and every other point joined to the ring
// above, tilted towards the eye so the rings show as ellipses: 500 points and 740 lines, to show
// that a figure near the capacities loads and draws.
Figure Vase() {
    constexpr int rings = 25;
    constexpr int perRing = pointCapacity / rings;
    constexpr double height = 44;
    constexpr double tilt = 0.45;  // radians about the X axis
    constexpr double pi = 3.14159265358979323846;
    Figure figure;
    for (int ring = 0; ring < rings; ++ring) {
        const double along = static_cast<double>(ring) / (rings - 1);
        const double radius = 8 + 6 * std::sin(pi * 1.6 * along + 0.2) + 6 * std::pow(along, 6);
        const double y = height * (along - 0.5);
        for (int i = 0; i < perRing; ++i) {
            const double angle = 2 * pi * i / perRing;
            const double x = radius * std::cos(angle);
            const double z = radius * std::sin(angle);
            AddPoint(figure, {Hundredths(x), Hundredths(y * std::cos(tilt) - z * std::sin(tilt)),
                              Hundredths(y * std::sin(tilt) + z * std::cos(tilt))});
        }
    }
    auto point = [](int ring, int i) { return ring * perRing + i % perRing + 1; };
    for (int ring = 0; ring < rings; ++ring) {
        for (int i = 0; i < perRing; ++i)
            AddLine(figure, point(ring, i), point(ring, i + 1));
    }
    for (int ring = 0; ring + 1 < rings; ++ring) {
        for (int i = 0; i < perRing; i += 2)
            AddLine(figure, point(ring, i), point(ring + 1, i));
    }
    return figure;
}

}  // namespace
}  // namespace trimensa

int main(int argc, char** argv) {
    using namespace trimensa;
    if (argc != 2) {
        std::fprintf(stderr, "usage: figuregen FOLDER\n");
        return 2;
    }
    DriveMap drives;
    drives.folders[2] = std::filesystem::path(argv[1]);
    Console console(drives);
    const std::pair<const char*, Figure> samples[] = {{"CUBE.FIG", Cube()},
                                                      {"PYRAMID.FIG", Pyramid()},
                                                      {"HOUSE.FIG", House()},
                                                      {"VASE.FIG", Vase()}};
    try {
        for (const auto& [name, figure] : samples) {
            console.openForWrite(name);
            WriteFigureFile(console, figure);
        }
    } catch (const ConsoleFailure& failure) {
        std::fprintf(stderr, "figuregen: %s (%d)\n", failure.what(), failure.number());
        return 1;
    }
    return 0;
}
