// Each triangle, seen from the eye E, hides the points inside the three planes through E and
// its edges and behind its own plane. Along a segment P(t) = A + t (B - A) each of those four
// tests is a linear function of t, so the part a triangle hides is one interval of t, found
// exactly. A grid over the picture keeps to the triangles whose picture meets the segment's.

#include "viewer/HiddenLines.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace trimensa {
namespace {

struct Vector {
    double x = 0, y = 0, z = 0;
};

Vector Minus(const SpacePoint& a, const Vector& b) {
    return {a[0] - b.x, a[1] - b.y, a[2] - b.z};
}
Vector Cross(const Vector& a, const Vector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(const Vector& a, const Vector& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vector Unit(const Vector& v) {
    const double length = std::sqrt(Dot(v, v));
    return length > 0 ? Vector{v.x / length, v.y / length, v.z / length} : Vector{};
}

// A plane as n . (P - E) + offset, signed so that the side it keeps is positive.
struct Plane {
    Vector normal;
    double offset = 0;
    double at(const Vector& fromEye) const { return Dot(normal, fromEye) + offset; }
};

struct Occluder {
    std::array<Plane, 4> planes;  // three sides through the eye, then "behind the face"
    float nearest = 0;            // the smallest z of its corners
    std::array<float, 4> box{};   // its picture: least x, least y, most x, most y
};

// The picture of a point: its direction from the eye, as the perspective projection scales it.
std::array<float, 2> Picture(const SpacePoint& p, float eyeZ) {
    const double depth = static_cast<double>(p[2]) - eyeZ;
    if (depth <= 1e-6)
        return {std::numeric_limits<float>::quiet_NaN(), 0};  // at or behind the eye
    const double factor = -static_cast<double>(eyeZ) / depth;
    return {static_cast<float>(p[0] * factor), static_cast<float>(p[1] * factor)};
}

// The interval of t in [begin, end] where a + b t > 0 (or >= 0); false when none is left.
bool Keep(double a, double b, double& begin, double& end) {
    if (b == 0)
        return a > 0;
    const double t = -a / b;
    if (b > 0)
        begin = std::max(begin, t);
    else
        end = std::min(end, t);
    return begin < end;
}

// The triangles whose picture meets each cell, in one array a cell after another (each cell's
// run starts where the one before it ends), so that a grid of any size is two allocations.
class Grid {
  public:
    Grid(const std::array<float, 4>& box, int columns, int rows)
        : box_(box), columns_(columns), rows_(rows) {
        width_ = std::max((box[2] - box[0]) / columns, 1e-9F);
        height_ = std::max((box[3] - box[1]) / rows, 1e-9F);
        starts_.assign(static_cast<std::size_t>(columns) * rows + 1, 0);
    }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // The cells a box covers: first column, first row, last column, last row.
    std::array<int, 4> span(const std::array<float, 4>& box) const {
        auto column = [&](float x) {
            return std::clamp(static_cast<int>((x - box_[0]) / width_), 0, columns_ - 1);
        };
        auto row = [&](float y) {
            return std::clamp(static_cast<int>((y - box_[1]) / height_), 0, rows_ - 1);
        };
        return {column(box[0]), row(box[1]), column(box[2]), row(box[3])};
    }
    // Filled in two passes over the same spans: first each cell counted, then each placed.
    void count(const std::array<int, 4>& span) {
        for (int row = span[1]; row <= span[3]; ++row) {
            for (int column = span[0]; column <= span[2]; ++column)
                ++starts_[cell(column, row) + 1];
        }
    }
    void beginPlacing() {
        for (std::size_t i = 1; i < starts_.size(); ++i)
            starts_[i] += starts_[i - 1];
        contents_.resize(starts_.back());
        filled_.assign(starts_.begin(), starts_.end() - 1);
    }
    void place(const std::array<int, 4>& span, int triangle) {
        for (int row = span[1]; row <= span[3]; ++row) {
            for (int column = span[0]; column <= span[2]; ++column)
                contents_[filled_[cell(column, row)]++] = triangle;
        }
    }
    std::span<const int> at(int column, int row) const {
        const std::size_t c = cell(column, row);
        return {contents_.data() + starts_[c], starts_[c + 1] - starts_[c]};
    }

  private:
    std::size_t cell(int column, int row) const {
        return static_cast<std::size_t>(row) * columns_ + column;
    }
    std::array<float, 4> box_;
    int columns_, rows_;
    float width_ = 1, height_ = 1;
    std::vector<std::size_t> starts_;
    std::vector<std::size_t> filled_;
    std::vector<int> contents_;
};

std::array<float, 4> BoxOf(std::initializer_list<std::array<float, 2>> points) {
    std::array<float, 4> box = {
        std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (const auto& p : points) {
        box = {std::min(box[0], p[0]), std::min(box[1], p[1]), std::max(box[2], p[0]),
               std::max(box[3], p[1])};
    }
    return box;
}

bool Finite(const std::array<float, 4>& box) {
    return std::isfinite(box[0]) && std::isfinite(box[1]) && std::isfinite(box[2]) &&
           std::isfinite(box[3]);
}

}  // namespace

std::vector<SegmentPart> VisibleParts(const std::vector<SpaceSegment>& segments,
                                      const std::vector<SpacePoint>& corners,
                                      const std::vector<std::array<int, 3>>& triangles, float eyeZ,
                                      bool orthographic) {
    const Vector eye{0, 0, eyeZ};
    // Seen from afar along +z (orthographic), a point's picture is its x and y.
    auto picture = [&](const SpacePoint& p) {
        return orthographic ? std::array<float, 2>{p[0], p[1]} : Picture(p, eyeZ);
    };
    // The scene's size sets how far behind a face a point must lie to be hidden.
    float least = std::numeric_limits<float>::infinity(), most = -least;
    for (const SpacePoint& c : corners) {
        for (const float v : c) {
            least = std::min(least, v);
            most = std::max(most, v);
        }
    }
    const double size = corners.empty() ? 1 : std::max(1.0F, most - least);
    const double tolerance = 1e-6 * size;
    const double sliver = 1e-4 * size;

    std::vector<Occluder> occluders;
    std::vector<int> everywhere;  // triangles whose picture has no bounds (reaching the eye)
    std::array<float, 4> scene = BoxOf({});
    for (const std::array<int, 3>& t : triangles) {
        const SpacePoint& a = corners[t[0]];
        const SpacePoint& b = corners[t[1]];
        const SpacePoint& c = corners[t[2]];
        const Vector ea = Minus(a, eye), eb = Minus(b, eye), ec = Minus(c, eye);
        const Vector face = Unit(Cross({eb.x - ea.x, eb.y - ea.y, eb.z - ea.z},
                                       {ec.x - ea.x, ec.y - ea.y, ec.z - ea.z}));
        // The eye's side of the face's plane; seen edge on, the face hides nothing.
        const double eyeSide = orthographic ? -face.z : -Dot(face, ea);
        if (std::fabs(eyeSide) <= (orthographic ? 1e-7 : tolerance))
            continue;
        Occluder occluder;
        const std::array<std::pair<const Vector*, const Vector*>, 3> edges = {
            {{&ea, &eb}, {&eb, &ec}, {&ec, &ea}}};
        const std::array<const Vector*, 3> opposite = {&ec, &ea, &eb};
        for (int i = 0; i < 3; ++i) {
            const Vector& first = *edges[i].first;
            const Vector& second = *edges[i].second;
            // Through the eye and the edge, or (from afar) through the edge along z.
            Vector side = orthographic
                              ? Unit(Cross({second.x - first.x, second.y - first.y, 0}, {0, 0, 1}))
                              : Unit(Cross(first, second));
            const Vector across{opposite[i]->x - first.x, opposite[i]->y - first.y,
                                opposite[i]->z - first.z};
            if (Dot(side, orthographic ? across : *opposite[i]) < 0)
                side = {-side.x, -side.y, -side.z};
            // A hair wider than the triangle, so that two triangles that share an edge leave
            // no gap between the parts they hide.
            occluder.planes[i] = {side, (orthographic ? -Dot(side, first) : 0) + tolerance};
        }
        // Behind: the side of the plane away from the eye, beyond the tolerance.
        const double away = eyeSide > 0 ? -1 : 1;
        occluder.planes[3] = {{face.x * away, face.y * away, face.z * away},
                              -Dot(face, ea) * away - tolerance};
        occluder.nearest = std::min({a[2], b[2], c[2]});
        occluder.box = BoxOf({picture(a), picture(b), picture(c)});
        const int number = static_cast<int>(occluders.size());
        occluders.push_back(occluder);
        if (!Finite(occluder.box)) {
            everywhere.push_back(number);
            continue;
        }
        scene = {std::min(scene[0], occluder.box[0]), std::min(scene[1], occluder.box[1]),
                 std::max(scene[2], occluder.box[2]), std::max(scene[3], occluder.box[3])};
    }
    // About two triangles a cell, the cells as near square as the scene's picture: the work
    // grows with the triangles, however many.
    const std::array<float, 4> sceneBox = Finite(scene) ? scene : std::array<float, 4>{0, 0, 1, 1};
    const double sceneWidth = std::max(1e-9, double(sceneBox[2]) - sceneBox[0]);
    const double sceneHeight = std::max(1e-9, double(sceneBox[3]) - sceneBox[1]);
    const double cellCount = std::max(1.0, occluders.size() / 2.0);
    const double aspect = std::clamp(sceneWidth / sceneHeight, 1e-3, 1e3);
    const int columns = std::clamp(static_cast<int>(std::sqrt(cellCount * aspect)), 1, 1 << 14);
    const int rows = std::clamp(static_cast<int>(cellCount / columns), 1, 1 << 14);
    Grid grid(sceneBox, columns, rows);
    // The triangles renumbered in the order of the cells they start in, so that those a cell
    // holds lie together in memory; their boxes and depths in an array of their own, which the
    // search reads for every triangle it meets.
    {
        const std::size_t cellTotal = static_cast<std::size_t>(columns) * rows;
        std::vector<std::size_t> start(cellTotal + 2, 0);
        auto cellOf = [&](const Occluder& o) {
            if (!Finite(o.box))
                return cellTotal;
            const std::array<int, 4> span = grid.span(o.box);
            return static_cast<std::size_t>(span[1]) * columns + span[0];
        };
        for (const Occluder& o : occluders)
            ++start[cellOf(o) + 1];
        for (std::size_t c = 1; c < start.size(); ++c)
            start[c] += start[c - 1];
        std::vector<Occluder> sorted(occluders.size());
        for (const Occluder& o : occluders)
            sorted[start[cellOf(o)]++] = o;
        occluders = std::move(sorted);
        everywhere.clear();
        for (std::size_t i = 0; i < occluders.size(); ++i) {
            if (!Finite(occluders[i].box))
                everywhere.push_back(static_cast<int>(i));
        }
    }
    struct Reach {
        float nearest;
        std::array<float, 4> box;
    };
    std::vector<Reach> reaches;
    reaches.reserve(occluders.size());
    for (const Occluder& o : occluders) {
        reaches.push_back({o.nearest, o.box});
        if (Finite(o.box))
            grid.count(grid.span(o.box));
    }
    grid.beginPlacing();
    for (std::size_t i = 0; i < occluders.size(); ++i) {
        if (Finite(occluders[i].box))
            grid.place(grid.span(occluders[i].box), static_cast<int>(i));
    }

    // The segments taken in the order of the cells their pictures start in, so that one after
    // another meets the same triangles; the parts put back in the segments' order at the end.
    std::vector<std::array<float, 4>> boxes(segments.size());
    std::vector<int> order(segments.size());
    {
        const std::size_t cellTotal = static_cast<std::size_t>(columns) * rows;
        std::vector<std::size_t> start(cellTotal + 2, 0);
        std::vector<std::size_t> cellOf(segments.size());
        for (std::size_t s = 0; s < segments.size(); ++s) {
            boxes[s] = BoxOf({picture(segments[s].from), picture(segments[s].to)});
            const std::array<int, 4> span =
                Finite(boxes[s]) ? grid.span(boxes[s]) : std::array<int, 4>{0, 0, 0, 0};
            cellOf[s] = Finite(boxes[s]) ? static_cast<std::size_t>(span[1]) * columns + span[0]
                                         : cellTotal;
            ++start[cellOf[s] + 1];
        }
        for (std::size_t c = 1; c < start.size(); ++c)
            start[c] += start[c - 1];
        for (std::size_t s = 0; s < segments.size(); ++s)
            order[start[cellOf[s]]++] = static_cast<int>(s);
    }

    std::vector<SegmentPart> visible;
    std::vector<int> seen(occluders.size(), -1);  // the segment a triangle was last tried for
    std::vector<std::pair<double, double>> hidden;
    std::vector<int> candidates;
    for (const int s : order) {
        const SpaceSegment& segment = segments[s];
        const Vector from = Minus(segment.from, eye);
        const Vector to = Minus(segment.to, eye);
        const Vector along{to.x - from.x, to.y - from.y, to.z - from.z};
        const float farthest = std::max(segment.from[2], segment.to[2]);
        candidates = everywhere;
        const std::array<float, 4>& box = boxes[s];
        const std::array<int, 4> span =
            Finite(box) ? grid.span(box)
                        : std::array<int, 4>{0, 0, grid.columns() - 1, grid.rows() - 1};
        for (int row = span[1]; row <= span[3]; ++row) {
            for (int column = span[0]; column <= span[2]; ++column) {
                for (const int t : grid.at(column, row)) {
                    if (seen[t] == s)
                        continue;
                    seen[t] = s;
                    const Reach& o = reaches[t];
                    // A triangle wholly beyond the segment's farthest point hides none of it.
                    if (o.nearest > farthest)
                        continue;
                    if (Finite(box) && (o.box[0] > box[2] || o.box[2] < box[0] ||
                                        o.box[1] > box[3] || o.box[3] < box[1]))
                        continue;
                    candidates.push_back(t);
                }
            }
        }
        hidden.clear();
        const double length = std::sqrt(Dot(along, along));
        for (const int t : candidates) {
            double begin = 0, end = 1;
            bool some = true;
            for (const Plane& plane : occluders[t].planes) {
                const double a = plane.at(from);
                const double b = Dot(plane.normal, along);
                if (!Keep(a, b, begin, end)) {
                    some = false;
                    break;
                }
            }
            if (some)
                hidden.emplace_back(begin, end);
        }
        std::sort(hidden.begin(), hidden.end());
        double at = 0;
        auto keep = [&](double begin, double end) {
            // What a tolerance leaves where a hidden line runs out from under a face is left
            // out: a dot for a pen, far below a pixel.
            if ((end - begin) * length > sliver) {
                // Within a sliver of an end it is the end, so that lines meeting there still
                // meet.
                visible.push_back({s, begin * length <= sliver ? 0.0F : static_cast<float>(begin),
                                   (1 - end) * length <= sliver ? 1.0F : static_cast<float>(end)});
            }
        };
        for (const auto& [begin, end] : hidden) {
            if (begin > at)
                keep(at, begin);
            at = std::max(at, end);
        }
        if (at < 1)
            keep(at, 1);
    }
    // Back in the segments' order: each segment's parts came together, in their order.
    std::vector<std::size_t> start(segments.size() + 1, 0);
    for (const SegmentPart& part : visible)
        ++start[part.segment + 1];
    for (std::size_t s = 1; s < start.size(); ++s)
        start[s] += start[s - 1];
    std::vector<SegmentPart> inOrder(visible.size());
    for (const SegmentPart& part : visible)
        inOrder[start[part.segment]++] = part;
    return inOrder;
}

}  // namespace trimensa
