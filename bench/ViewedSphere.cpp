/*
 * Prepares a sphere for repeated redraws and runs each redraw as transform, screen setup, then
 * lines.
 */
#include "bench/ViewedSphere.h"

#include <cmath>

#include "bench/SphereFigure.h"
#include "viewer/Bounds.h"
#include "viewer/Drawing.h"
#include "viewer/TransformPass.h"

namespace trimensa {

// The program is built on the console, so console must stay declared before it. The bounds are
// reset and widened over every point before CentreFigure() uses them, and the projection comes
// last.
ViewedSphere::ViewedSphere() : program(console) {
    MakeSphereFigure(program.figure);
    ResetBounds(program.view);
    for (int i = 1; i <= program.figure.pointCount; ++i) {
        WidenBounds(program.view, program.figure.points.x[i], program.figure.points.y[i],
                    program.figure.points.z[i]);
    }
    CentreFigure(program.view);
    TransformPass(program);
}

void ViewedSphere::redraw() {
    TransformPass(program);
    ScreenSetup(program);
    LineDrawing drawing(program);
    for (int i = 1; i <= program.figure.lineCount; ++i)
        drawing.draw(i);
    drawing.finish();
}

// Only leaves the turn in the view; the points wait for the TransformPass() in redraw().
void ViewedSphere::turnPending() {
    program.view.transformMode = 2;
    program.view.sinAngle = std::sin(0.01f);
    program.view.cosAngle = std::cos(0.01f);
}

}  // namespace trimensa
