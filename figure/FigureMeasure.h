#pragma once
// Measures of a figure by its point and line numbers, in the figure's own units: the distance of
// two points, the angle at a point, a line's length, and a survey of the whole (its box, its
// lines' total, its shortest and longest line, points no line uses, lines given twice). Each is
// worked out in double precision from the single-precision coordinates, so that a figure typed
// with round numbers measures round.

#include <array>
#include <optional>
#include <vector>

#include "program/Figure.h"

namespace trimensa {

// Whether `point` is one of the figure's points (1 to pointCount, within the table).
bool PointInFigure(const Figure& figure, int point);

// Whether line `line` is one of the figure's lines and both its ends name points in the figure.
bool LineInFigure(const Figure& figure, int line);

// The distance between two points of the figure.
double PointDistance(const Figure& figure, int from, int to);

// The angle at `at` between the directions to `from` and to `to`, in degrees (0 to 180);
// nothing when either of them is where `at` is.
std::optional<double> AngleDegrees(const Figure& figure, int from, int at, int to);

// The length of a line that LineInFigure accepts.
double LineLength(const Figure& figure, int line);

struct FigureSurvey {
    std::array<double, 3> least{};  // the box of all points, x y z; zeros when there are none
    std::array<double, 3> most{};
    double totalLength = 0;  // of the lines in the figure
    int shortestLine = 0;    // the first of the shortest and of the longest; 0: no line
    int longestLine = 0;
    std::vector<int> unusedPoints;  // used by no line in the figure
    std::vector<int> linesOutside;  // naming a point outside the figure
    std::vector<int> zeroLines;     // from a point to itself, or between two points in one place
    std::vector<std::vector<int>> repeatedLines;  // each group joins one pair, either way round
};

FigureSurvey SurveyFigure(const Figure& figure);

// The largest extent of the box of all points: the size the import's fit gives a model.
double FigureExtent(const Figure& figure);

}  // namespace trimensa
