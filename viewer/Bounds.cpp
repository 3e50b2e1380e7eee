/*
 * Keeps the figure's extent in ViewState: a reset, then one widening per point, then the centre,
 * which is meaningful only after both.
 */
#include "viewer/Bounds.h"

#include "viewer/Overflow.h"

namespace trimensa {

void ResetBounds(ViewState& view) {
    constexpr float sentinel = 999;
    view.maxX = view.maxY = view.maxZ = -sentinel;
    view.minX = view.minY = view.minZ = sentinel;
}

void WidenBounds(ViewState& view, float x, float y, float z) {
    if (x < view.minX)
        view.minX = x;
    // Not an else: the first point after a reset must set both ends, as x = 10 is below 999 and
    // above -999.
    if (x > view.maxX)
        view.maxX = x;
    if (y < view.minY)
        view.minY = y;
    if (y > view.maxY)
        view.maxY = y;
    if (z < view.minZ)
        view.minZ = z;
    if (z > view.maxZ)
        view.maxZ = z;
}

void CentreFigure(ViewState& view) {
    // The sum first, then halved: the sum of two huge bounds can overflow.
    view.centreX = 0.5f * Checked(view.maxX + view.minX);
    view.centreY = 0.5f * Checked(view.maxY + view.minY);
    view.centreZ = 0.5f * Checked(view.maxZ + view.minZ);
    view.transformMode = 4;
}

}  // namespace trimensa
