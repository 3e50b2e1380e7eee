#pragma once
// The sphere held by a program, measured, centred and projected once, as after a first view:
// what the benchmarks and the profiling run redraw.

#include "console/Console.h"
#include "program/Program.h"

namespace trimensa {

struct ViewedSphere {
    ViewedSphere();
    // One full redraw: transformPass, screenSetup and drawLines, without dispatch points.
    void redraw();
    // A pending turn of a hundredth of a radian about Y, taken by the next redraw.
    void turnPending();

    Console console;
    Program program;
};

}  // namespace trimensa
