// The pictures people share and plot: a turntable of 100 frames of the largest sample (VASE.FIG,
// 500 points and 740 lines) drawn by the view and encoded as a GIF and as an animated PNG (the
// goal: well under 1 s), and the hidden lines of a model of 10 000 triangles taken out.

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>

#include "files/FigureFile.h"
#include "pictures/gif/GifAnimation.h"
#include "pictures/png/ApngAnimation.h"
#include "viewer/HiddenLines.h"
#include "viewer/Render.h"

namespace trimensa {
namespace {

Figure Vase() {
    std::ifstream file(TRIMENSA_SOURCE_DATA_DIR "/VASE.FIG", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    FileInput input(bytes.str());
    Figure figure;
    if (ReadFigureBytes(input, figure) != FigureFileVerdict::loaded)
        figure = {};
    return figure;
}

void Turntable(benchmark::State& state, std::unique_ptr<Animation> (*encoder)(int)) {
    const Figure vase = Vase();
    if (vase.lineCount == 0)
        state.SkipWithError("VASE.FIG cannot be read");
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto console = std::make_unique<Console>();
        auto program = std::make_unique<Program>(*console);
        program->figure = vase;
        const std::unique_ptr<Animation> animation = encoder(12);
        RenderTurntable(*program, {}, Axis::y, 100, [&](const Program& turned) {
            animation->add(IndexedPicture(turned.console, 1));
        });
        const std::optional<std::string> file = animation->finish();
        bytes = file ? file->size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_Turntable100(benchmark::State& state) {
    Turntable(state, NewGifAnimation);
}
BENCHMARK(BM_Turntable100)->Unit(benchmark::kMillisecond);

void BM_Turntable100Apng(benchmark::State& state) {
    Turntable(state, NewApngAnimation);
}
BENCHMARK(BM_Turntable100Apng)->Unit(benchmark::kMillisecond);

// A ring of 100 x 50 quads, 10 000 triangles, 40 units across, tilted 60 degrees towards the
// eye as the view would show it, with every edge of every triangle as a line (15 000).
void BM_HiddenLines10k(benchmark::State& state) {
    constexpr int rings = 100, tubes = 50;
    std::vector<SpacePoint> corners;
    const double tilt = std::numbers::pi / 3;
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < tubes; ++j) {
            const double u = 2 * std::numbers::pi * i / rings;
            const double v = 2 * std::numbers::pi * j / tubes;
            const double r = 14 + 6 * std::cos(v);
            const double x = r * std::cos(u), y = r * std::sin(u), z = 6 * std::sin(v);
            corners.push_back({static_cast<float>(x),
                               static_cast<float>(y * std::cos(tilt) - z * std::sin(tilt)),
                               static_cast<float>(y * std::sin(tilt) + z * std::cos(tilt))});
        }
    }
    std::vector<std::array<int, 3>> triangles;
    std::vector<SpaceSegment> lines;
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < tubes; ++j) {
            const int a = i * tubes + j, b = ((i + 1) % rings) * tubes + j;
            const int c = ((i + 1) % rings) * tubes + (j + 1) % tubes,
                      d = i * tubes + (j + 1) % tubes;
            triangles.push_back({a, b, c});
            triangles.push_back({a, c, d});
            lines.push_back({corners[a], corners[b]});
            lines.push_back({corners[a], corners[c]});
            lines.push_back({corners[a], corners[d]});
        }
    }
    std::size_t parts = 0;
    for (auto _ : state) {
        parts = VisibleParts(lines, corners, triangles, -100).size();
        benchmark::DoNotOptimize(parts);
    }
    state.counters["visible"] = static_cast<double>(parts);
}
BENCHMARK(BM_HiddenLines10k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trimensa
