// The redraw benchmark as a page of its own (build-web/page-bench/, opened by bench/page_bench.py):
// the same figure and redraw as `make bench` measures natively, timed by the page's clock, the
// median printed on the page. It is linked with the program page's options (ASYNCIFY, a growing
// memory) and gives the browser its turn between repetitions, as the program's waits do.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/ViewedSphere.h"

namespace {

// Nanoseconds per redraw over enough redraws to last about a fifth of a second.
double TimeRedraws(trimensa::ViewedSphere& viewed, int redraws) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < redraws; ++i)
        viewed.redraw();
    const std::chrono::duration<double, std::nano> taken = std::chrono::steady_clock::now() - start;
    return taken.count() / redraws;
}

}  // namespace

int main() {
    constexpr int repetitions = 7;  // as the native benchmark's
    trimensa::ViewedSphere viewed;
    int redraws = 1;
    while (TimeRedraws(viewed, redraws) * redraws < 2e8 && redraws < (1 << 20))
        redraws *= 2;
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        emscripten_sleep(0);
        times.push_back(TimeRedraws(viewed, redraws));
    }
    std::sort(times.begin(), times.end());
    std::printf("web redraw median: %.0f ns (%d redraws x %d)\n", times[repetitions / 2], redraws,
                repetitions);
    return 0;
}
