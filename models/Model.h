#pragma once
// A model as the readers give it: vertices, the lines drawn between two of them, and the faces
// the lines of faces came from (kept so that the edges between two flat faces can be left out,
// and so that a model too large can be simplified).

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "program/Figure.h"

namespace trimensa {

using Vertex = std::array<float, 3>;

struct Model {
    std::vector<Vertex> vertices;
    std::vector<std::pair<int, int>> lines;  // vertex numbers from 1
    // Whether lines[i] is the edge of a face (rather than a line the model draws as it stands);
    // as long as `lines`.
    std::vector<bool> faceEdge;
    std::vector<std::vector<int>> faces;  // polygons, vertex numbers from 1

    void addLine(int from, int to, bool ofFace) {
        lines.push_back({from, to});
        faceEdge.push_back(ofFace);
    }
};

// Whether the model fits a figure's tables.
inline bool FitsFigure(std::size_t points, std::size_t lines) {
    return points <= static_cast<std::size_t>(pointCapacity) &&
           lines <= static_cast<std::size_t>(lineCapacity);
}

// The figure of a model that fits into the tables.
Figure FigureOfModel(const Model& model);

}  // namespace trimensa
