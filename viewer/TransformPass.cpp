#include "viewer/TransformPass.h"

#include <algorithm>
#include <cmath>

#include "viewer/Overflow.h"
#include "viewer/Projection.h"
#include "viewer/Rotation.h"
#include "viewer/WideVectors.h"

namespace trimensa {
namespace {

// The projection of points 1 to count when no turn is pending, with ProjectPoint's arithmetic
// in a loop the compiler vectorises, into `out`; false when a value is not finite, where
// ProjectPoint would fail.
TRIMENSA_WIDE_VECTORS bool ProjectAll(const PointTable& points, int count, float eyeZ,
                                      ProjectedTable& out) {
    const float* x = points.x.data();
    const float* y = points.y.data();
    const float* z = points.z.data();
    float* px = out.px.data();
    float* py = out.py.data();
    int notFinite = 0;
    for (int i = 1; i <= count; ++i) {
        const float d = eyeZ - z[i];
        const float factor = d > nearestToEye ? atTheEyeFactor : eyeZ / d;
        px[i] = factor * x[i];
        py[i] = factor * y[i];
        const bool finiteDistance = std::isfinite(d);
        const bool finiteX = std::isfinite(px[i]);
        const bool finiteY = std::isfinite(py[i]);
        notFinite |= !(finiteDistance & finiteX & finiteY);
    }
    return notFinite == 0;
}

}  // namespace

void TransformPass(Program& program) {
    // With no turn pending the points are only projected: all at once, and only where a value
    // overflows point by point, so that the failure comes where it would and leaves the table
    // as it would.
    if (program.view.transformMode == 4) {
        ProjectedTable projected;
        const int count = program.figure.pointCount;
        if (ProjectAll(program.figure.points, count, program.view.eyeZ, projected)) {
            std::copy_n(projected.px.begin() + 1, count, program.projected.px.begin() + 1);
            std::copy_n(projected.py.begin() + 1, count, program.projected.py.begin() + 1);
            return;
        }
    }
    // The view's values in locals, and each coordinate kept in a local once stored: otherwise
    // every stored coordinate is read back from memory, stalling the pass.
    const ViewState& view = program.view;
    const float mode = view.transformMode;
    const float sinAngle = view.sinAngle;
    const float cosAngle = view.cosAngle;
    const float centreX = view.centreX;
    const float centreY = view.centreY;
    const float centreZ = view.centreZ;
    const float eyeZ = view.eyeZ;
    PointTable& points = program.figure.points;
    for (int i = 1; i <= program.figure.pointCount; ++i) {
        float x = points.x[i];
        float y = points.y[i];
        float z = points.z[i];
        if (mode != 4) {
            // All three go through the shift and back, the one along the axis too; each is
            // stored as soon as it is made, as a failure part way leaves it.
            points.x[i] = x = Checked(x - centreX);
            points.y[i] = y = Checked(y - centreY);
            points.z[i] = z = Checked(z - centreZ);
            const Coordinates turned = TurnPoint({x, y, z}, mode, sinAngle, cosAngle);
            points.x[i] = x = Checked(centreX + turned.x);
            points.y[i] = y = Checked(centreY + turned.y);
            points.z[i] = z = Checked(centreZ + turned.z);
        }
        const ProjectedPoint projected = ProjectPoint(x, y, z, eyeZ);
        program.projected.px[i] = projected.px;
        program.projected.py[i] = projected.py;
    }
}

void TurnAlong(const ViewState& view, std::vector<std::array<float, 3>>& points) {
    const float mode = view.transformMode;
    if (mode == 4)
        return;
    for (std::array<float, 3>& point : points) {
        const float x = Checked(point[0] - view.centreX);
        const float y = Checked(point[1] - view.centreY);
        const float z = Checked(point[2] - view.centreZ);
        const Coordinates turned = TurnPoint({x, y, z}, mode, view.sinAngle, view.cosAngle);
        point = {Checked(view.centreX + turned.x), Checked(view.centreY + turned.y),
                 Checked(view.centreZ + turned.z)};
    }
}

}  // namespace trimensa
