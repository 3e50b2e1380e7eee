#pragma once
// The benchmark's figure: a sphere-like wireframe at the capacities (500 points, 749 lines),
// placed so that at the start scale many of its lines cross the clip window's edges.

#include "program/Figure.h"

namespace trimensa {

void MakeSphereFigure(Figure& figure);

}  // namespace trimensa
