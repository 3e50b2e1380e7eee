#pragma once
// Figures written down in a line, and figures described in a line for readable comparisons.

#include <initializer_list>
#include <string>
#include <utility>

#include "program/Figure.h"

namespace trimensa::testing {

struct Point3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

// A figure of these points and lines (numbered from 1), present as after creating or loading
// it, so that the menu offers to edit, view and save it.
Figure MakeFigure(std::initializer_list<Point3> points,
                  std::initializer_list<std::pair<int, int>> lines);

// The figure's counts, points and lines as one line of text.
std::string Describe(const Figure& figure);

}  // namespace trimensa::testing
