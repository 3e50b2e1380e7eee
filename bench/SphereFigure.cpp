/*
 * Fills a figure with points on rings of a sphere, numbered from 1 ring by ring, then joins each
 * point to its neighbour on the ring and to the one above, as far as the line table allows.
 */
#include "bench/SphereFigure.h"

#include <cmath>

namespace trimensa {

void MakeSphereFigure(Figure& figure) {
    constexpr int rings = 20;
    constexpr int perRing = 25;
    constexpr float radius = 80;
    constexpr float centreZ = 0;  // the near side comes close to the eye and is thrown far out
    figure.pointCount = 0;
    for (int ring = 0; ring < rings; ++ring) {
        // The half step keeps the end rings off the poles, at -85.5 and 85.5 degrees, where all
        // their points would coincide.
        const float latitude =
            static_cast<float>(M_PI) * (ring + 0.5f) / rings - static_cast<float>(M_PI) / 2;
        for (int k = 0; k < perRing; ++k) {
            const float longitude = 2 * static_cast<float>(M_PI) * k / perRing;
            const int n = ++figure.pointCount;
            figure.points.x[n] = radius * std::cos(latitude) * std::cos(longitude);
            figure.points.y[n] = radius * std::sin(latitude);
            figure.points.z[n] = centreZ + radius * std::cos(latitude) * std::sin(longitude);
        }
    }
    figure.lineCount = 0;
    // The full mesh would take 500 lines round the rings and 475 between them; those that come
    // after the table is full are dropped.
    auto add = [&](int from, int to) {
        if (figure.lineCount == lineCapacity)
            return;
        const int n = ++figure.lineCount;
        figure.lines.fromPoint[n] = static_cast<std::int16_t>(from);
        figure.lines.toPoint[n] = static_cast<std::int16_t>(to);
    };
    for (int ring = 0; ring < rings; ++ring) {
        for (int k = 0; k < perRing; ++k) {
            const int here = ring * perRing + k + 1;
            // The remainder closes the ring: in ring 0 the last point, 25, joins point 1.
            add(here, ring * perRing + (k + 1) % perRing + 1);
            if (ring + 1 < rings)
                add(here, here + perRing);
        }
    }
    figure.figurePresent = true;
}

}  // namespace trimensa
