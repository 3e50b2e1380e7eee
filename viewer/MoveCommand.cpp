/*
 * Shifts the whole figure five units along x or y by changing its points' own coordinates, then
 * sends the pipeline back to measure it again.
 */
#include "viewer/Overflow.h"
#include "viewer/ViewCommands.h"

namespace trimensa {

PipelineStep MoveCommand(Program& program, MoveDirection direction) {
    program.step = Step::moveCommand;
    constexpr float distance = 5;
    PointTable& points = program.figure.points;
    const bool alongX = direction == MoveDirection::left || direction == MoveDirection::right;
    const bool positive = direction == MoveDirection::up || direction == MoveDirection::right;
    const float shift = positive ? distance : -distance;
    // A reference into the point table, so the loop changes the figure itself; points are numbered
    // from 1.
    auto& coordinate = alongX ? points.x : points.y;
    const int count = program.figure.pointCount;
    for (int i = 1; i <= count; ++i)
        coordinate[i] = Checked(coordinate[i] + shift);
    // The figure moved: its bounds and centre are measured anew.
    return PipelineStep::resetBounds;
}

}  // namespace trimensa
