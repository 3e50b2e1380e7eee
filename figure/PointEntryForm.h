#pragma once
#include "program/Program.h"

namespace trimensa {

// The first phase of Create figure: asks X, Y and Z of one new point after another, appending
// each to the figure, until an X answer begins with Q. A full table refuses further points.
void PointEntryForm(Program& program);

}  // namespace trimensa
