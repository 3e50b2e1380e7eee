/*
 * Builds figures from short lists and turns figures into one line of text, both counting points
 * and lines from 1 as the figure's arrays do.
 */
#include "tests/support/Figures.h"

#include <cstdint>
#include <cstdio>

namespace trimensa::testing {

Figure MakeFigure(std::initializer_list<Point3> points,
                  std::initializer_list<std::pair<int, int>> lines) {
    Figure figure;
    for (const Point3& p : points) {
        // Raised before use, so the first point lands in slot 1. The lists must fit the figure's
        // capacity.
        const int n = ++figure.pointCount;
        figure.points.x[n] = p.x;
        figure.points.y[n] = p.y;
        figure.points.z[n] = p.z;
    }
    for (const auto& [from, to] : lines) {
        const int n = ++figure.lineCount;
        // Point numbers are not checked, so tests can build lines to points that do not exist.
        figure.lines.fromPoint[n] = static_cast<std::int16_t>(from);
        figure.lines.toPoint[n] = static_cast<std::int16_t>(to);
    }
    figure.figurePresent = true;
    return figure;
}

std::string Describe(const Figure& figure) {
    std::string text = std::to_string(figure.pointCount) + " points";
    char value[96];
    // The capacity bound keeps a wrong count from reading past the arrays.
    for (int n = 1; n <= figure.pointCount && n <= pointCapacity; ++n) {
        // Nine significant digits tell any two different floats apart.
        std::snprintf(value, sizeof value, " (%.9g,%.9g,%.9g)", figure.points.x[n],
                      figure.points.y[n], figure.points.z[n]);
        text += value;
    }
    text += "; " + std::to_string(figure.lineCount) + " lines";
    for (int n = 1; n <= figure.lineCount && n <= lineCapacity; ++n) {
        // Appended piece by piece: GCC 12 misreads a chain of + here as overlapping copies.
        text += ' ';
        text += std::to_string(figure.lines.fromPoint[n]);
        text += '-';
        text += std::to_string(figure.lines.toPoint[n]);
    }
    return text;
}

}  // namespace trimensa::testing
