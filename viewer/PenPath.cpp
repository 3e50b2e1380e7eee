/*
 * Turns loose segments into pen strokes and orders the strokes so that the lifted pen travels
 * less. JoinSegments indexes the segments by their end points and walks from each one not yet
 * used, first onwards and then back. OrderForTravel takes such polylines and goes greedily to the
 * nearest free end, and PenTravel measures a list in either order. Points meet only when their
 * coordinates are exactly equal.
 */
#include "viewer/PenPath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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

std::vector<Polyline> OrderForTravel(std::vector<Polyline> polylines, PagePoint home) {
    std::vector<Polyline> ordered;
    ordered.reserve(polylines.size());
    std::vector<bool> drawn(polylines.size(), false);
    PagePoint pen = home;
    for (std::size_t n = 0; n < polylines.size(); ++n) {
        std::size_t best = 0;
        bool reversed = false;
        double nearest = INFINITY;
        for (std::size_t i = 0; i < polylines.size(); ++i) {
            if (drawn[i])
                continue;
            const double toFirst = Distance(pen, polylines[i].front());
            const double toLast = Distance(pen, polylines[i].back());
            // Strictly nearer wins, so a tie keeps the earlier polyline and its own direction.
            // From (0,0), a polyline (10,0)-(2,0) is entered at its last point and turned round,
            // leaving the pen at (10,0).
            if (toFirst < nearest) {
                nearest = toFirst;
                best = i;
                reversed = false;
            }
            if (toLast < nearest) {
                nearest = toLast;
                best = i;
                reversed = true;
            }
        }
        drawn[best] = true;
        Polyline& chosen = polylines[best];
        if (reversed)
            std::reverse(chosen.begin(), chosen.end());
        // The pen's place is read after the turning round and before the move empties the
        // polyline.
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
