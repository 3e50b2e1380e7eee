// The redraw benchmark as a page of its own (build-web/page-bench/, opened by bench/page_bench.py):
// the same figure and redraw as `make bench` measures natively, and its span floor (the raster
// alone, as bare loops into a byte array), both timed by the page's clock, their medians printed
// on the page. It is linked with the program page's options (ASYNCIFY, a growing memory) and
// gives the browser its turn between repetitions, as the program's waits do.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench/Segments.h"
#include "bench/ViewedSphere.h"

namespace {

// Nanoseconds per run of the piece over the given number of runs.
template <typename Piece>
double TimeRuns(Piece& piece, int runs) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        piece();
    const std::chrono::duration<double, std::nano> taken = std::chrono::steady_clock::now() - start;
    return taken.count() / runs;
}

// The median of the repetitions, each of enough runs to last about a fifth of a second.
template <typename Piece>
void PrintMedian(const char* name, Piece piece) {
    constexpr int repetitions = 7;  // as the native benchmark's
    int runs = 1;
    while (TimeRuns(piece, runs) * runs < 2e8 && runs < (1 << 20))
        runs *= 2;
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        emscripten_sleep(0);
        times.push_back(TimeRuns(piece, runs));
    }
    std::sort(times.begin(), times.end());
    std::printf("web %s median: %.0f ns (%d runs x %d)\n", name, times[repetitions / 2], runs,
                repetitions);
}

}  // namespace

int main() {
    trimensa::ViewedSphere viewed;
    const auto segments = trimensa::ClippedSegments(viewed.program);
    static trimensa::Pixels pixels;
    // The pixels read after every run, so that no run is left out as unused.
    volatile std::uint8_t seen = 0;
    PrintMedian("span floor", [&] {
        pixels.fill(0);
        trimensa::DrawSpanFloor(segments, pixels);
        seen = pixels[pixels.size() / 2];
    });
    PrintMedian("redraw", [&] {
        viewed.redraw();
        seen = viewed.console.graphicsScreen().pixels()[0];
    });
    return 0;
}
