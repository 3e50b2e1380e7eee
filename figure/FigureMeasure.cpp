/*
 * Measures a figure from its point and line tables, both numbered from 1. Coordinates are widened
 * to double and turned into difference vectors, from which distances, lengths and angles follow.
 * The survey takes the box from the points, then goes through the lines, and last gathers unused
 * points and repeated lines. The measuring functions index the tables unchecked, so a caller must
 * first know that its numbers pass PointInFigure or LineInFigure.
 */
#include "figure/FigureMeasure.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

namespace trimensa {
namespace {

std::array<double, 3> At(const Figure& figure, int point) {
    return {figure.points.x[point], figure.points.y[point], figure.points.z[point]};
}

std::array<double, 3> Between(const std::array<double, 3>& from, const std::array<double, 3>& to) {
    return {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
}

double Norm(const std::array<double, 3>& v) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

}  // namespace

bool PointInFigure(const Figure& figure, int point) {
    return point >= 1 && point <= std::min(figure.pointCount, pointCapacity);
}

bool LineInFigure(const Figure& figure, int line) {
    // The line number is tested first, because the endpoints may be read from the table only when
    // it is in range.
    return line >= 1 && line <= std::min(figure.lineCount, lineCapacity) &&
           PointInFigure(figure, figure.lines.fromPoint[line]) &&
           PointInFigure(figure, figure.lines.toPoint[line]);
}

double PointDistance(const Figure& figure, int from, int to) {
    return Norm(Between(At(figure, from), At(figure, to)));
}

std::optional<double> AngleDegrees(const Figure& figure, int from, int at, int to) {
    const std::array<double, 3> a = Between(At(figure, at), At(figure, from));
    const std::array<double, 3> b = Between(At(figure, at), At(figure, to));
    if (Norm(a) == 0 || Norm(b) == 0)
        return std::nullopt;
    // The angle from its sine and cosine together: exact at a right angle, and as good near 0
    // and 180 degrees as elsewhere, where the cosine alone loses its digits.
    const std::array<double, 3> cross = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                                         a[0] * b[1] - a[1] * b[0]};
    // For a = (1,0,0) and b = (0,1,0) the cross product has length 1 and the dot product is 0, so
    // atan2 gives 90 degrees. A length is never negative, which keeps the result within 0 to 180.
    const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    return std::atan2(Norm(cross), dot) * 180 / std::numbers::pi;
}

double LineLength(const Figure& figure, int line) {
    return PointDistance(figure, figure.lines.fromPoint[line], figure.lines.toPoint[line]);
}

FigureSurvey SurveyFigure(const Figure& figure) {
    FigureSurvey survey;
    const int points = std::min(figure.pointCount, pointCapacity);
    for (int p = 1; p <= points; ++p) {
        const std::array<double, 3> at = At(figure, p);
        for (int axis = 0; axis < 3; ++axis) {
            // The first point seeds the box; starting from the zeros would pull the origin into
            // it.
            survey.least[axis] = p == 1 ? at[axis] : std::min(survey.least[axis], at[axis]);
            survey.most[axis] = p == 1 ? at[axis] : std::max(survey.most[axis], at[axis]);
        }
    }
    // One slot more than there are points, so that a point number is its own index.
    std::vector<bool> used(static_cast<std::size_t>(points) + 1, false);
    std::map<std::pair<int, int>, std::vector<int>> pairs;
    double shortest = 0, longest = 0;
    for (int line = 1; line <= std::min(figure.lineCount, lineCapacity); ++line) {
        if (!LineInFigure(figure, line)) {
            survey.linesOutside.push_back(line);
            continue;
        }
        const int from = figure.lines.fromPoint[line];
        const int to = figure.lines.toPoint[line];
        used[from] = used[to] = true;
        pairs[{std::min(from, to), std::max(from, to)}].push_back(line);
        const double length = LineLength(figure, line);
        survey.totalLength += length;
        if (length == 0)
            survey.zeroLines.push_back(line);
        if (survey.shortestLine == 0 || length < shortest) {
            survey.shortestLine = line;
            shortest = length;
        }
        if (survey.longestLine == 0 || length > longest) {
            survey.longestLine = line;
            longest = length;
        }
    }
    for (int p = 1; p <= points; ++p) {
        if (!used[p])
            survey.unusedPoints.push_back(p);
    }
    for (const auto& [ends, lines] : pairs) {
        if (lines.size() > 1)
            survey.repeatedLines.push_back(lines);
    }
    std::sort(survey.repeatedLines.begin(), survey.repeatedLines.end());
    return survey;
}

double FigureExtent(const Figure& figure) {
    const FigureSurvey survey = SurveyFigure(figure);
    double extent = 0;
    for (int axis = 0; axis < 3; ++axis)
        extent = std::max(extent, survey.most[axis] - survey.least[axis]);
    return extent;
}

}  // namespace trimensa
