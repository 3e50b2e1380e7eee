#pragma once
#include "program/Program.h"

namespace trimensa {

// Edit choice 1: the table of all points, pausing after every 23 rows; makes choice 3 change
// points.
void PointListing(Program& program);

}  // namespace trimensa
