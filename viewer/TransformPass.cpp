#include "viewer/TransformPass.h"

#include "viewer/Overflow.h"
#include "viewer/Projection.h"
#include "viewer/Rotation.h"

namespace trimensa {

void TransformPass(Program& program) {
    const ViewState& view = program.view;
    PointTable& points = program.figure.points;
    for (int i = 1; i <= program.figure.pointCount; ++i) {
        float& x = points.x[i];
        float& y = points.y[i];
        float& z = points.z[i];
        if (view.transformMode != 4) {
            // All three go through the shift and back, the one along the axis too.
            x = Checked(x - view.centreX);
            y = Checked(y - view.centreY);
            z = Checked(z - view.centreZ);
            const Coordinates turned =
                TurnPoint({x, y, z}, view.transformMode, view.sinAngle, view.cosAngle);
            x = Checked(view.centreX + turned.x);
            y = Checked(view.centreY + turned.y);
            z = Checked(view.centreZ + turned.z);
        }
        const ProjectedPoint projected = ProjectPoint(x, y, z, view.eyeZ);
        program.projected.px[i] = projected.px;
        program.projected.py[i] = projected.py;
    }
}

}  // namespace trimensa
