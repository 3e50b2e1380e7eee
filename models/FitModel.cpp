/*
 * Brings a model from its file's axes into the view's and then to a common size. TurnToView
 * permutes and negates the coordinates in place, and FitModel measures the box round the vertices,
 * centres it on the origin and scales it by one factor for all three axes.
 */
#include "models/FitModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace trimensa {

namespace {

// No -0 in a figure: it would be written as "-0".
float Negated(float value) {
    return value == 0 ? 0.0F : -value;
}

}  // namespace

std::string_view AxisName(UpAxis axis) {
    switch (axis) {
        case UpAxis::x:
            return "x";
        case UpAxis::y:
            return "y";
        case UpAxis::z:
            break;
    }
    return "z";
}

void TurnToView(Model& model, UpAxis up) {
    for (Vertex& v : model.vertices) {
        switch (up) {
            case UpAxis::x:
                // The three values on the right are read before the assignment changes v, so no
                // axis picks up one already turned.
                v = {Negated(v[1]), v[0], Negated(v[2])};
                break;
            case UpAxis::y:
                v = {v[0], v[1], Negated(v[2])};
                break;
            case UpAxis::z:
                v = {v[0], v[2], v[1]};
                break;
        }
    }
}

void FitModel(Model& model, double extent, Model* alongside) {
    if (model.vertices.empty())
        return;
    double least[3], most[3];
    std::fill(least, least + 3, std::numeric_limits<double>::infinity());
    std::fill(most, most + 3, -std::numeric_limits<double>::infinity());
    for (const Vertex& v : model.vertices) {
        for (int axis = 0; axis < 3; ++axis) {
            least[axis] = std::min(least[axis], double(v[axis]));
            most[axis] = std::max(most[axis], double(v[axis]));
        }
    }
    // One factor taken from the longest side keeps the proportions. With x from 0 to 10 as the
    // longest side and an extent of 40, the centre is 5 and the scale 4, so x runs from -20 to 20.
    // A model that is a single point has no size to divide by and keeps scale 1.
    const double largest = std::max({most[0] - least[0], most[1] - least[1], most[2] - least[2]});
    constexpr double unseen = 1e-5;  // relative to the extent, below what the file keeps
    double centre[3];
    for (int axis = 0; axis < 3; ++axis) {
        centre[axis] = (least[axis] + most[axis]) / 2;
        if (std::fabs(centre[axis]) <= unseen * largest)
            centre[axis] = 0;
    }
    double scale = largest > 0 ? extent / largest : 1;
    if (std::fabs(scale - 1) <= unseen)
        scale = 1;
    auto fit = [&](std::vector<Vertex>& vertices) {
        for (Vertex& v : vertices) {
            for (int axis = 0; axis < 3; ++axis)
                v[axis] = static_cast<float>((v[axis] - centre[axis]) * scale);
        }
    };
    fit(model.vertices);
    if (alongside)
        fit(alongside->vertices);
}

}  // namespace trimensa
