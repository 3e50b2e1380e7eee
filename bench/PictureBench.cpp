// The pictures people share and plot: a turntable of 100 frames of the largest sample (VASE.FIG,
// 500 points and 740 lines) drawn by the view and encoded as a GIF and as an animated PNG (the
// goal: well under 1 s), the hidden lines of models of 10 000, 100 000 and 1 000 000 triangles
// taken out, and the plot of a model of 100 000 triangles at its own detail (goal: under 1 s).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <numbers>
#include <sstream>

#include "app/RenderCommand.h"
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

// A torus of rings x tubes quads (two triangles each) 40 units across, tilted 60 degrees
// towards the eye, with every edge of every triangle as a line.
struct Ring {
    std::vector<SpacePoint> corners;
    std::vector<std::array<int, 3>> triangles;
    std::vector<SpaceSegment> lines;
};

Ring TiltedRing(int rings, int tubes) {
    Ring ring;
    const double tilt = std::numbers::pi / 3;
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < tubes; ++j) {
            const double u = 2 * std::numbers::pi * i / rings;
            const double v = 2 * std::numbers::pi * j / tubes;
            const double r = 14 + 6 * std::cos(v);
            const double x = r * std::cos(u), y = r * std::sin(u), z = 6 * std::sin(v);
            ring.corners.push_back({static_cast<float>(x),
                                    static_cast<float>(y * std::cos(tilt) - z * std::sin(tilt)),
                                    static_cast<float>(y * std::sin(tilt) + z * std::cos(tilt))});
        }
    }
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < tubes; ++j) {
            const int a = i * tubes + j, b = ((i + 1) % rings) * tubes + j;
            const int c = ((i + 1) % rings) * tubes + (j + 1) % tubes,
                      d = i * tubes + (j + 1) % tubes;
            ring.triangles.push_back({a, b, c});
            ring.triangles.push_back({a, c, d});
            ring.lines.push_back({ring.corners[a], ring.corners[b]});
            ring.lines.push_back({ring.corners[a], ring.corners[c]});
            ring.lines.push_back({ring.corners[a], ring.corners[d]});
        }
    }
    return ring;
}

// The hidden lines of rings of 100 000 and of 1 000 000 triangles, of one shape: the ratio of
// their times shows whether the work grows with the triangles (10) or faster.
void HiddenLinesOfRing(benchmark::State& state, int rings, int tubes) {
    const Ring ring = TiltedRing(rings, tubes);
    std::size_t parts = 0;
    for (auto _ : state) {
        parts = VisibleParts(ring.lines, ring.corners, ring.triangles, -100).size();
        benchmark::DoNotOptimize(parts);
    }
    state.counters["triangles"] = static_cast<double>(ring.triangles.size());
    state.counters["visible"] = static_cast<double>(parts);
}

void BM_HiddenLines100k(benchmark::State& state) {
    HiddenLinesOfRing(state, 250, 200);
}
BENCHMARK(BM_HiddenLines100k)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HiddenLines1M(benchmark::State& state) {
    HiddenLinesOfRing(state, 790, 632);
}
BENCHMARK(BM_HiddenLines1M)->Unit(benchmark::kMillisecond)->Iterations(1);

// A binary STL of the ring's triangles.
std::string StlOf(const Ring& ring) {
    std::string bytes(80, ' ');
    const auto count = static_cast<std::uint32_t>(ring.triangles.size());
    bytes.append(reinterpret_cast<const char*>(&count), 4);
    for (const std::array<int, 3>& t : ring.triangles) {
        const float normal[3] = {0, 0, 0};
        bytes.append(reinterpret_cast<const char*>(normal), 12);
        for (const int corner : t)
            bytes.append(reinterpret_cast<const char*>(ring.corners[corner].data()), 12);
        bytes.append(2, '\0');
    }
    return bytes;
}

// The command line's plot of a model of 100 000 triangles at its own detail, its hidden lines
// taken out, to SVG: read, welded, its seen edges taken, turned, hidden lines, pen paths, SVG.
void BM_PlotModel100k(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("trimensa-plot-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string model = (folder / "ring.stl").string();
    const std::string picture = (folder / "ring.svg").string();
    {
        std::ofstream file(model, std::ios::binary);
        file << StlOf(TiltedRing(250, 200));
    }
    // The line that tells the pen's travel, left out of the benchmark's report.
    std::ostringstream told;
    std::streambuf* const errors = std::cerr.rdbuf(told.rdbuf());
    for (auto _ : state) {
        RenderCommand(
            {"render", model, picture, "--detail", "model", "--hidden-lines", "--rotate", "X:30"});
        told.str("");
    }
    std::cerr.rdbuf(errors);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(picture));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlotModel100k)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace trimensa
