/*
 * Finds a batch size long enough to time, times that many redraws of one sphere repeatedly, and
 * prints the median time per redraw on the page.
 */
#include "app/PageBench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/ViewedSphere.h"
#include "frontends/web/WebFrontEnd.h"

namespace trimensa {
namespace {

// Nanoseconds per redraw over enough redraws to last about a fifth of a second.
double TimeRedraws(ViewedSphere& viewed, int redraws) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < redraws; ++i)
        viewed.redraw();
    const std::chrono::duration<double, std::nano> taken = std::chrono::steady_clock::now() - start;
    return taken.count() / redraws;
}

}  // namespace

int RunPageBench() {
    constexpr int repetitions = 7;  // as the native benchmark's
    ViewedSphere viewed;
    int redraws = 1;
    // TimeRedraws gives the mean per redraw, so multiplying by the count restores the batch's
    // total, compared with 2e8 ns or 0.2 s. At 1 ms a redraw, 128 fall short and 256 end the
    // doubling.
    while (TimeRedraws(viewed, redraws) * redraws < 2e8 && redraws < (1 << 20))
        redraws *= 2;
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i)
        times.push_back(TimeRedraws(viewed, redraws));
    std::sort(times.begin(), times.end());
    char line[96];
    std::snprintf(line, sizeof line, "web redraw median: %.0f ns (%d redraws x %d)",
                  times[repetitions / 2], redraws, repetitions);
    PrintOnPage(line);
    return 0;
}

}  // namespace trimensa
