#pragma once
// The path of a plotter's pen over a drawing of segments: segments that meet end to end joined
// into polylines (drawn without lifting the pen), and the polylines put in an order, each either
// way round, that shortens the travel with the pen up between them.

#include <vector>

namespace trimensa {

struct PagePoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const PagePoint&, const PagePoint&) = default;
};

struct PageSegment {
    PagePoint from;
    PagePoint to;
};

using Polyline = std::vector<PagePoint>;

// Every segment once, in polylines: a polyline goes on from its last point along a segment not
// yet taken that starts or ends exactly there, as long as there is one, then the same from its
// first point backwards. Polylines come in the order of their first segments.
std::vector<Polyline> JoinSegments(const std::vector<PageSegment>& segments);

// The segments with those that lie on one line and overlap there drawn once: where two or more
// overlap, the stretch they cover is cut at each of their ends (so that the lines meeting there
// still meet) and each piece kept once. Lines within `tolerance` of one another (in the page's
// unit, across and along) are one line. The rest are kept as they are.
std::vector<PageSegment> MergeOverlaps(const std::vector<PageSegment>& segments, double tolerance);

// The parts of `segments` that no segment of `cover` runs along (on one line with it, within
// `tolerance`): each segment cut where the cover's end on it.
std::vector<PageSegment> LeaveOutCovered(const std::vector<PageSegment>& segments,
                                         const std::vector<PageSegment>& cover, double tolerance);

// Every segment once, in the fewest polylines a pen can draw them in: each connected part of the
// drawing (segments meeting at a point exactly the same) in one polyline when every point of it
// meets an even number of segments, else in half as many as it has points that meet an odd
// number (a cube's 12 edges in 4). Polylines come in the order of the parts' first segments.
std::vector<Polyline> FewestStrokes(const std::vector<PageSegment>& segments);

// The polylines in the order a pen at `home` takes them going each time to the nearest end of
// one not yet drawn (the polyline turned round when that end is its last point).
std::vector<Polyline> OrderForTravel(std::vector<Polyline> polylines, PagePoint home);

// How far the pen moves lifted: from `home` to the first polyline and between polylines.
double PenTravel(const std::vector<Polyline>& polylines, PagePoint home);

}  // namespace trimensa
