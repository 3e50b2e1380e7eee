#include "viewer/PenPath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace trimensa {
namespace {

struct PointHash {
    std::size_t operator()(const PagePoint& p) const {
        // -0 and 0 are one point: adding 0 makes them the same bits.
        const double x = p.x + 0.0, y = p.y + 0.0;
        std::uint64_t bits[2];
        std::memcpy(bits, &x, sizeof bits[0]);
        std::memcpy(bits + 1, &y, sizeof bits[1]);
        // The multiplication keeps x and y apart: with a bare exclusive-or, every point whose x
        // equals its y would hash to 0.
        return static_cast<std::size_t>(bits[0] * 0x9E3779B97F4A7C15ULL ^ bits[1]);
    }
};

double Distance(const PagePoint& a, const PagePoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The line a segment lies on, as a key that the segments on one line share (its direction, as
// an angle below pi, and its distance from the page's corner, each rounded), with its direction;
// none for a segment shorter than the tolerance.
struct LineOf {
    bool some = false;
    std::uint64_t key = 0;
    double dx = 0, dy = 0;
    double along(const PagePoint& p) const { return p.x * dx + p.y * dy; }
};

LineOf LineOfSegment(const PageSegment& s, double tolerance) {
    double dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
    const double length = std::hypot(dx, dy);
    if (!(length > tolerance))
        return {};
    dx /= length;
    dy /= length;
    if (dy < 0 || (dy == 0 && dx < 0)) {
        dx = -dx;
        dy = -dy;
    }
    const double angle = std::atan2(dy, dx);              // 0 to pi
    const double across = s.from.y * dx - s.from.x * dy;  // the line's distance, signed
    const auto angleKey = static_cast<std::int64_t>(std::llround(angle * 1e5));
    const auto acrossKey = static_cast<std::int64_t>(std::llround(across / (4 * tolerance)));
    return {true,
            static_cast<std::uint64_t>(angleKey) * 0x9E3779B97F4A7C15ULL ^
                static_cast<std::uint64_t>(acrossKey),
            dx, dy};
}

}  // namespace

std::vector<Polyline> JoinSegments(const std::vector<PageSegment>& segments) {
    // The segments at each point, each of them once at each of its two ends.
    std::unordered_map<PagePoint, std::vector<std::size_t>, PointHash> at;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        at[segments[i].from].push_back(i);
        // A segment of no length has one point for both ends and is listed there once.
        if (!(segments[i].to == segments[i].from))
            at[segments[i].to].push_back(i);
    }
    std::vector<bool> taken(segments.size(), false);
    // The other end of a segment not yet taken at the point, taking it; none when there is none.
    auto next = [&](const PagePoint& point, PagePoint& other) {
        std::vector<std::size_t>& here = at[point];
        while (!here.empty()) {
            // Entries are popped for good, used or stale, so no entry is looked at twice however
            // many walks pass the point.
            const std::size_t i = here.back();
            here.pop_back();
            if (taken[i])
                continue;
            taken[i] = true;
            other = segments[i].from == point ? segments[i].to : segments[i].from;
            return true;
        }
        return false;
    };
    std::vector<Polyline> polylines;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (taken[i])
            continue;
        taken[i] = true;
        Polyline forwards = {segments[i].from, segments[i].to};
        PagePoint other;
        while (next(forwards.back(), other))
            forwards.push_back(other);
        // The points before the start are gathered outwards and then reversed. With segments B-C,
        // A-B and C-D, the walk from B-C gives B, C, D forwards and A backwards, joined as A, B,
        // C, D.
        Polyline backwards;
        PagePoint from = forwards.front();
        while (next(from, other)) {
            backwards.push_back(other);
            from = other;
        }
        std::reverse(backwards.begin(), backwards.end());
        backwards.insert(backwards.end(), forwards.begin(), forwards.end());
        polylines.push_back(std::move(backwards));
    }
    return polylines;
}

std::vector<PageSegment> MergeOverlaps(const std::vector<PageSegment>& segments, double tolerance) {
    struct OnLine {
        std::size_t segment;
        double begin, end;  // along the line's direction
    };
    std::unordered_map<std::uint64_t, std::vector<OnLine>> lines;
    std::vector<PageSegment> kept;
    kept.reserve(segments.size());
    std::vector<std::pair<double, double>> directions(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const PageSegment& s = segments[i];
        const LineOf line = LineOfSegment(s, tolerance);
        if (!line.some) {
            kept.push_back(s);
            continue;
        }
        directions[i] = {line.dx, line.dy};
        const double alongFrom = line.along(s.from), alongTo = line.along(s.to);
        lines[line.key].push_back({i, std::min(alongFrom, alongTo), std::max(alongFrom, alongTo)});
    }
    // In the segments' order, so that the result does not hang on the table's.
    std::vector<std::pair<std::size_t, std::vector<OnLine>*>> groups;
    groups.reserve(lines.size());
    for (auto& [key, group] : lines)
        groups.emplace_back(group.front().segment, &group);
    std::sort(groups.begin(), groups.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<double, PagePoint>> ends;
    for (auto& [first, groupPointer] : groups) {
        std::vector<OnLine>& group = *groupPointer;
        std::stable_sort(group.begin(), group.end(),
                         [](const OnLine& a, const OnLine& b) { return a.begin < b.begin; });
        for (std::size_t start = 0; start < group.size();) {
            // A run of segments each overlapping the stretch of those before it.
            std::size_t stop = start + 1;
            double reach = group[start].end;
            while (stop < group.size() && group[stop].begin < reach - tolerance) {
                reach = std::max(reach, group[stop].end);
                ++stop;
            }
            if (stop == start + 1) {
                kept.push_back(segments[group[start].segment]);
                start = stop;
                continue;
            }
            const auto [dx, dy] = directions[group[start].segment];
            ends.clear();
            for (std::size_t k = start; k < stop; ++k) {
                const PageSegment& s = segments[group[k].segment];
                ends.emplace_back(s.from.x * dx + s.from.y * dy, s.from);
                ends.emplace_back(s.to.x * dx + s.to.y * dy, s.to);
            }
            std::stable_sort(ends.begin(), ends.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::size_t last = 0;
            for (std::size_t k = 1; k < ends.size(); ++k) {
                if (ends[k].first - ends[last].first <= tolerance)
                    continue;
                kept.push_back({ends[last].second, ends[k].second});
                last = k;
            }
            start = stop;
        }
    }
    return kept;
}

std::vector<PageSegment> LeaveOutCovered(const std::vector<PageSegment>& segments,
                                         const std::vector<PageSegment>& cover, double tolerance) {
    // The stretches the cover draws on each line, merged where they overlap or touch.
    std::unordered_map<std::uint64_t, std::vector<std::pair<double, double>>> covered;
    for (const PageSegment& c : cover) {
        const LineOf line = LineOfSegment(c, tolerance);
        if (line.some) {
            const double a = line.along(c.from), b = line.along(c.to);
            covered[line.key].emplace_back(std::min(a, b), std::max(a, b));
        }
    }
    for (auto& [key, stretches] : covered) {
        std::sort(stretches.begin(), stretches.end());
        std::size_t last = 0;
        for (std::size_t i = 1; i < stretches.size(); ++i) {
            if (stretches[i].first <= stretches[last].second + tolerance)
                stretches[last].second = std::max(stretches[last].second, stretches[i].second);
            else
                stretches[++last] = stretches[i];
        }
        stretches.resize(last + 1);
    }
    std::vector<PageSegment> left;
    left.reserve(segments.size());
    for (const PageSegment& s : segments) {
        const LineOf line = LineOfSegment(s, tolerance);
        const auto found = line.some ? covered.find(line.key) : covered.end();
        if (found == covered.end()) {
            left.push_back(s);
            continue;
        }
        // The segment from `from` (along it a) to `to` (b), the covered stretches taken out.
        const double a = line.along(s.from), b = line.along(s.to);
        const bool forwards = a <= b;
        const double low = std::min(a, b), high = std::max(a, b);
        auto at = [&](double u) {
            if (u <= low)
                return forwards ? s.from : s.to;
            if (u >= high)
                return forwards ? s.to : s.from;
            const double t = (u - a) / (b - a);
            return PagePoint{s.from.x + t * (s.to.x - s.from.x),
                             s.from.y + t * (s.to.y - s.from.y)};
        };
        double from = low;
        for (const auto& [begin, end] : found->second) {
            if (end <= from || begin >= high)
                continue;
            if (begin - from > tolerance)
                left.push_back({at(from), at(begin)});
            from = std::max(from, end);
        }
        if (high - from > tolerance)
            left.push_back({at(from), at(high)});
    }
    return left;
}

std::vector<Polyline> FewestStrokes(const std::vector<PageSegment>& segments) {
    // The points, numbered as they first come; each segment an edge between two of them.
    std::unordered_map<PagePoint, int, PointHash> numbers;
    std::vector<PagePoint> points;
    auto number = [&](const PagePoint& p) {
        const auto [it, added] = numbers.try_emplace(p, static_cast<int>(points.size()));
        if (added)
            points.push_back(p);
        return it->second;
    };
    struct Edge {
        int a, b;
        bool joining;  // added between two odd points: where the pen lifts
    };
    std::vector<Edge> edges;
    edges.reserve(segments.size() + segments.size() / 2);
    for (const PageSegment& s : segments)
        edges.push_back({number(s.from), number(s.to), false});
    const auto pointCount = points.size();
    // The connected parts, by joining the two ends of every edge.
    std::vector<int> part(pointCount);
    for (std::size_t i = 0; i < pointCount; ++i)
        part[i] = static_cast<int>(i);
    auto root = [&](int p) {
        while (part[p] != p)
            p = part[p] = part[part[p]];
        return p;
    };
    std::vector<int> degree(pointCount, 0);
    for (const Edge& e : edges) {
        ++degree[e.a];
        ++degree[e.b];
        const int ra = root(e.a), rb = root(e.b);
        if (ra != rb)
            part[std::max(ra, rb)] = std::min(ra, rb);
    }
    // The odd points of each part joined two by two: then every point is even, and one closed
    // walk takes each part's edges, to be cut where it runs along a joining edge.
    std::vector<int> unpaired(pointCount, -1);
    for (std::size_t p = 0; p < pointCount; ++p) {
        if (degree[p] % 2 == 0)
            continue;
        const int r = root(static_cast<int>(p));
        if (unpaired[r] < 0) {
            unpaired[r] = static_cast<int>(p);
        } else {
            edges.push_back({unpaired[r], static_cast<int>(p), true});
            unpaired[r] = -1;
        }
    }
    // The edges at each point, in one array.
    std::vector<std::size_t> start(pointCount + 1, 0);
    for (const Edge& e : edges) {
        ++start[e.a + 1];
        ++start[e.b + 1];
    }
    for (std::size_t p = 0; p < pointCount; ++p)
        start[p + 1] += start[p];
    std::vector<int> at(start.back());
    {
        std::vector<std::size_t> fill(start.begin(), start.end() - 1);
        for (std::size_t i = 0; i < edges.size(); ++i) {
            at[fill[edges[i].a]++] = static_cast<int>(i);
            at[fill[edges[i].b]++] = static_cast<int>(i);
        }
    }
    std::vector<std::size_t> next(start.begin(), start.end() - 1);
    std::vector<bool> used(edges.size(), false);
    std::vector<bool> done(pointCount, false);
    std::vector<Polyline> strokes;
    std::vector<std::pair<int, int>> stack;  // a point and the edge that reached it
    std::vector<std::pair<int, int>> walk;
    for (const PageSegment& s : segments) {
        const int first = numbers[s.from];
        if (done[root(first)])
            continue;
        done[root(first)] = true;
        // Hierholzer's walk from the part's first point: every edge of the part once.
        stack.assign(1, {first, -1});
        walk.clear();
        while (!stack.empty()) {
            const int p = stack.back().first;
            while (next[p] < start[p + 1] && used[at[next[p]]])
                ++next[p];
            if (next[p] == start[p + 1]) {
                walk.push_back(stack.back());
                stack.pop_back();
                continue;
            }
            const int e = at[next[p]++];
            used[e] = true;
            stack.emplace_back(edges[e].a == p ? edges[e].b : edges[e].a, e);
        }
        std::reverse(walk.begin(), walk.end());
        // walk[k] for k >= 1 is reached from walk[k - 1] along its edge. The closed walk is
        // begun just after a joining edge, so that each stroke runs from one to the next.
        const std::size_t steps = walk.size() - 1;
        std::size_t begin = 0;
        for (std::size_t k = 1; k <= steps; ++k) {
            if (edges[walk[k].second].joining) {
                begin = k;
                break;
            }
        }
        Polyline stroke{points[walk[begin].first]};
        for (std::size_t n = 1; n <= steps; ++n) {
            const std::size_t k = (begin + n - 1) % steps + 1;
            if (edges[walk[k].second].joining) {
                if (stroke.size() > 1)
                    strokes.push_back(std::move(stroke));
                stroke = {points[walk[k].first]};
                continue;
            }
            stroke.push_back(points[walk[k].first]);
        }
        if (stroke.size() > 1)
            strokes.push_back(std::move(stroke));
    }
    return strokes;
}

namespace {

// The ends of polylines not yet drawn, in a grid over the page, for the nearest of them.
class EndGrid {
  public:
    EndGrid(const std::vector<Polyline>& polylines, const std::vector<bool>& drawn) {
        double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
        std::size_t live = 0;
        for (std::size_t i = 0; i < polylines.size(); ++i) {
            if (drawn[i])
                continue;
            ++live;
            for (const PagePoint& p : {polylines[i].front(), polylines[i].back()}) {
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                top = std::min(top, p.y);
                bottom = std::max(bottom, p.y);
            }
        }
        live_ = live;
        left_ = left;
        top_ = top;
        const double width = std::max(right - left, 1e-9), height = std::max(bottom - top, 1e-9);
        const double cells = std::max(1.0, static_cast<double>(live));
        columns_ = std::clamp(static_cast<int>(std::sqrt(cells * width / height)), 1, 4096);
        rows_ = std::clamp(static_cast<int>(cells / columns_), 1, 4096);
        size_ = std::max(width / columns_, height / rows_);
        columns_ = std::clamp(static_cast<int>(width / size_) + 1, 1, 4096);
        rows_ = std::clamp(static_cast<int>(height / size_) + 1, 1, 4096);
        start_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
        for (std::size_t i = 0; i < polylines.size(); ++i) {
            if (drawn[i])
                continue;
            ++start_[cell(polylines[i].front()) + 1];
            ++start_[cell(polylines[i].back()) + 1];
        }
        for (std::size_t c = 1; c < start_.size(); ++c)
            start_[c] += start_[c - 1];
        ends_.resize(start_.back());
        std::vector<std::size_t> fill(start_.begin(), start_.end() - 1);
        for (std::size_t i = 0; i < polylines.size(); ++i) {
            if (drawn[i])
                continue;
            ends_[fill[cell(polylines[i].front())]++] = 2 * i;
            ends_[fill[cell(polylines[i].back())]++] = 2 * i + 1;
        }
    }
    std::size_t live() const { return live_; }
    void drew() { --live_; }

    // The nearest end not yet drawn (a polyline's number times two, plus one for its last
    // point), the lower number first among ends as near.
    std::size_t nearest(const PagePoint& pen, const std::vector<Polyline>& polylines,
                        const std::vector<bool>& drawn) const {
        const int column = std::clamp(static_cast<int>((pen.x - left_) / size_), 0, columns_ - 1);
        const int row = std::clamp(static_cast<int>((pen.y - top_) / size_), 0, rows_ - 1);
        double best = INFINITY;
        std::size_t chosen = 0;
        // The distance from the pen to the nearest point outside the rings searched so far.
        auto beyond = [&](int ring) {
            const double inLeft = pen.x - (left_ + (column - ring) * size_);
            const double inRight = left_ + (column + ring + 1) * size_ - pen.x;
            const double inTop = pen.y - (top_ + (row - ring) * size_);
            const double inBottom = top_ + (row + ring + 1) * size_ - pen.y;
            return std::min({inLeft, inRight, inTop, inBottom});
        };
        const int most = std::max(columns_, rows_);
        for (int ring = 0; ring <= most; ++ring) {
            for (int r = row - ring; r <= row + ring; ++r) {
                if (r < 0 || r >= rows_)
                    continue;
                const bool edgeRow = r == row - ring || r == row + ring;
                for (int c = column - ring; c <= column + ring; c += edgeRow ? 1 : 2 * ring) {
                    if (c >= 0 && c < columns_) {
                        const std::size_t k = static_cast<std::size_t>(r) * columns_ + c;
                        for (std::size_t n = start_[k]; n < start_[k + 1]; ++n) {
                            const std::size_t end = ends_[n];
                            if (drawn[end / 2])
                                continue;
                            const Polyline& p = polylines[end / 2];
                            const double d = Distance(pen, end % 2 ? p.back() : p.front());
                            if (d < best || (d == best && end < chosen)) {
                                best = d;
                                chosen = end;
                            }
                        }
                    }
                    if (ring == 0)
                        break;
                }
            }
            if (best < beyond(ring))
                break;
        }
        return chosen;
    }

  private:
    std::size_t cell(const PagePoint& p) const {
        const int column = std::clamp(static_cast<int>((p.x - left_) / size_), 0, columns_ - 1);
        const int row = std::clamp(static_cast<int>((p.y - top_) / size_), 0, rows_ - 1);
        return static_cast<std::size_t>(row) * columns_ + column;
    }
    std::size_t live_ = 0;
    double left_ = 0, top_ = 0, size_ = 1;
    int columns_ = 1, rows_ = 1;
    std::vector<std::size_t> start_;
    std::vector<std::size_t> ends_;
};

}  // namespace

std::vector<Polyline> OrderForTravel(std::vector<Polyline> polylines, PagePoint home) {
    std::vector<Polyline> ordered;
    ordered.reserve(polylines.size());
    std::vector<bool> drawn(polylines.size(), false);
    PagePoint pen = home;
    // The grid made again, smaller, each time half of its ends are drawn, so that the search
    // never wanders long through cells emptied.
    std::optional<EndGrid> grid;
    std::size_t madeWith = 0;
    for (std::size_t n = 0; n < polylines.size(); ++n) {
        if (!grid || grid->live() * 2 < madeWith) {
            grid.emplace(polylines, drawn);
            madeWith = grid->live();
        }
        const std::size_t end = grid->nearest(pen, polylines, drawn);
        const std::size_t best = end / 2;
        drawn[best] = true;
        grid->drew();
        Polyline& chosen = polylines[best];
        if (end % 2 == 1)
            std::reverse(chosen.begin(), chosen.end());
        pen = chosen.back();
        ordered.push_back(std::move(chosen));
    }
    return ordered;
}

double PenTravel(const std::vector<Polyline>& polylines, PagePoint home) {
    double travel = 0;
    PagePoint pen = home;
    for (const Polyline& polyline : polylines) {
        // Every polyline needs at least one point here; those from JoinSegments have two or more.
        travel += Distance(pen, polyline.front());
        pen = polyline.back();
    }
    return travel;
}

}  // namespace trimensa
