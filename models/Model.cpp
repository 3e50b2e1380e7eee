/*
 * Copies vertices and lines into a figure's tables in order, so vertex numbers from 1 serve
 * unchanged as point numbers.
 */
#include "models/Model.h"

namespace trimensa {

// FitsFigure must hold beforehand, as the counts are not checked here.
Figure FigureOfModel(const Model& model) {
    Figure figure;
    for (const auto& [x, y, z] : model.vertices) {
        const int n = ++figure.pointCount;
        figure.points.x[n] = x;
        figure.points.y[n] = y;
        figure.points.z[n] = z;
    }
    for (const auto& [from, to] : model.lines) {
        const int n = ++figure.lineCount;
        figure.lines.fromPoint[n] = static_cast<std::int16_t>(from);
        figure.lines.toPoint[n] = static_cast<std::int16_t>(to);
    }
    figure.figurePresent = true;
    return figure;
}

}  // namespace trimensa
