// `make bench`: the redraw of a figure at the capacities against floors (the raster alone with
// spans, and the clear with one store a lit pixel), warm and cold (other code run between the
// iterations), against peers (cairo, SDL's software renderer, libgd); a cursor-key move through
// to the finished redraw, with a host that does nothing and with one that reads the clock as the
// window does; saving and loading a full figure file, importing a large model, a turntable and
// hidden lines. Ends with the ratios of the medians and the times of import, turntable and
// hidden lines.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/ClockHost.h"
#include "bench/Evictor.h"
#include "bench/FigureFileBench.h"
#include "bench/Segments.h"
#include "bench/StoreFloor.h"
#include "bench/ViewedSphere.h"
#include "viewer/View.h"
#include "viewer/ViewCommands.h"
#ifdef TRIMENSA_PEER_SDL
#include "bench/SdlPeer.h"
#endif
#ifdef TRIMENSA_PEER_GD
#include "bench/GdPeer.h"
#endif

namespace trimensa {
namespace {

void BM_Redraw(benchmark::State& state) {
    ViewedSphere viewed;
    const bool turning = state.range(0) != 0;
    for (auto _ : state) {
        if (turning)
            viewed.turnPending();
        viewed.redraw();
        benchmark::DoNotOptimize(viewed.console.graphicsScreen().pixels().data());
    }
}
BENCHMARK(BM_Redraw)->Arg(0)->ArgName("rotation")->Arg(1);

void BM_SpanFloor(benchmark::State& state) {
    ViewedSphere viewed;
    const auto segments = ClippedSegments(viewed.program);
    Pixels pixels;
    for (auto _ : state) {
        pixels.fill(0);
        DrawSpanFloor(segments, pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_SpanFloor);

void BM_StoreFloor(benchmark::State& state) {
    ViewedSphere viewed;
    viewed.redraw();
    const StoreFloor floor(viewed.console.graphicsScreen());
    Pixels pixels;
    for (auto _ : state) {
        floor.draw(pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_StoreFloor);

// A piece timed alone, with the Evictor run before it every time: the clock is read around the
// piece only, the same way for every cold benchmark. Besides the mean the table shows, the
// median of the pieces' times is kept (the counter "piece"): on a shared machine a piece now and
// then waits for the core, and the mean of a few thousand carries those waits.
// A set number: the Evictor takes far longer than the piece, which alone would decide how many
// iterations fill the benchmark's time.
constexpr int coldIterations = 2000;

template <typename Piece>
void TimeCold(benchmark::State& state, Piece&& piece) {
    Evictor evictor;
    std::vector<double> times;
    times.reserve(1 << 16);
    for (auto _ : state) {
        evictor.run();
        const auto start = std::chrono::steady_clock::now();
        piece();
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1e9);
    }
    if (times.empty())
        return;
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    state.counters["piece"] = times[times.size() / 2];
}

void BM_RedrawCold(benchmark::State& state) {
    ViewedSphere viewed;
    TimeCold(state, [&] {
        viewed.redraw();
        benchmark::DoNotOptimize(viewed.console.graphicsScreen().pixels().data());
    });
}
BENCHMARK(BM_RedrawCold)->UseManualTime()->Iterations(coldIterations);

void BM_SpanFloorCold(benchmark::State& state) {
    ViewedSphere viewed;
    const auto segments = ClippedSegments(viewed.program);
    Pixels pixels;
    TimeCold(state, [&] {
        pixels.fill(0);
        DrawSpanFloor(segments, pixels);
        benchmark::DoNotOptimize(pixels.data());
    });
}
BENCHMARK(BM_SpanFloorCold)->UseManualTime()->Iterations(coldIterations);

void BM_Peer(benchmark::State& state) {
    ViewedSphere viewed;
    const auto segments = ClippedSegments(viewed.program);
    CairoPeer peer;
    for (auto _ : state)
        peer.draw(segments);
}
BENCHMARK(BM_Peer);

#ifdef TRIMENSA_PEER_SDL
void BM_PeerSdl(benchmark::State& state) {
    ViewedSphere viewed;
    const auto segments = ClippedSegments(viewed.program);
    SdlPeer peer;
    for (auto _ : state)
        peer.draw(segments);
}
BENCHMARK(BM_PeerSdl);
#endif

#ifdef TRIMENSA_PEER_GD
void BM_PeerGd(benchmark::State& state) {
    ViewedSphere viewed;
    const auto segments = ClippedSegments(viewed.program);
    GdPeer peer;
    for (auto _ : state)
        peer.draw(segments);
}
BENCHMARK(BM_PeerGd);
#endif

// Left and right by turns, so that the figure stays where it is drawn in full. (The count of
// the State does not advance inside the loop: with it the figure drifted off the screen and the
// move drew ever fewer pixels.)
void Move(ViewedSphere& viewed, bool& right) {
    right = !right;
    const PipelineStep next =
        MoveCommand(viewed.program, right ? MoveDirection::right : MoveDirection::left);
    RunPipeline(viewed.program, next);
    benchmark::DoNotOptimize(viewed.console.graphicsScreen().pixels().data());
}

void BM_Move(benchmark::State& state) {
    ViewedSphere viewed;
    bool right = false;
    for (auto _ : state)
        Move(viewed, right);
}
BENCHMARK(BM_Move);

// Each move as after a key at a wait: the program goes on, then runs the move through the host.
void BM_MoveWithClock(benchmark::State& state) {
    ViewedSphere viewed;
    ClockHost host;
    viewed.console.attach(host);
    bool right = false;
    for (auto _ : state) {
        host.wentOn();
        Move(viewed, right);
    }
    if (host.framesDue() != 0)
        state.SkipWithError("a frame fell due during a move");
}
BENCHMARK(BM_MoveWithClock);

void BM_SaveFigure(benchmark::State& state) {
    FigureFileBench files;
    for (auto _ : state)
        files.save();
}
BENCHMARK(BM_SaveFigure);

void BM_LoadFigure(benchmark::State& state) {
    FigureFileBench files;
    files.save();
    for (auto _ : state)
        files.load();
}
BENCHMARK(BM_LoadFigure);

// Keeps the median of every benchmark while the console shows them all: of its CPU time (other
// builds share the machine's cores, and a benchmark's wall time counts the time it waits for
// one), or for a cold benchmark of its pieces' median times.
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const auto peak = run.counters.find("peak_per_file");
            if (peak != run.counters.end())
                peaks[run.run_name.function_name] = peak->second.value;
            if (run.aggregate_name != "median")
                continue;
            const auto piece = run.counters.find("piece");
            const std::string& args = run.run_name.args;
            medians[run.run_name.function_name + (args.empty() ? "" : "/" + args)] =
                piece != run.counters.end() ? piece->second.value : run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
    std::map<std::string, double> peaks;  // of the runs that count the peak memory per file
};

}  // namespace
}  // namespace trimensa

int main(int argc, char** argv) {
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=7";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    // The repetitions of all the benchmarks in a shuffled order, so that a spell of load from
    // the rest of the machine falls on all of them rather than on one side of a ratio.
    std::string interleaved = "--benchmark_enable_random_interleaving=true";
    arguments.push_back(repetitions.data());
    arguments.push_back(aggregates.data());
    arguments.push_back(interleaved.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    trimensa::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto& m = reporter.medians;
    const double redraw = m["BM_Redraw/rotation:0"];
    auto ratio = [&](const char* name, double top, double bottom) {
        if (top > 0 && bottom > 0)
            std::cout << "ratio " << name << ": " << top / bottom << "\n";
    };
    ratio("redraw/spanFloor", redraw, m["BM_SpanFloor"]);
    ratio("redrawCold/spanFloorCold", m["BM_RedrawCold"], m["BM_SpanFloorCold"]);
    ratio("redraw/storeFloor", redraw, m["BM_StoreFloor"]);
    ratio("moveWithClock/move", m["BM_MoveWithClock"], m["BM_Move"]);
    ratio("peer/redraw", m["BM_Peer"], redraw);
    ratio("peerSdl/redraw", m["BM_PeerSdl"], redraw);
    ratio("peerGd/redraw", m["BM_PeerGd"], redraw);
    ratio("importFresh/importWarm", m["BM_ImportFresh"], m["BM_ImportModel/triangles:1000000"]);
    if (const double import = m["BM_ImportModel/triangles:100000"]; import > 0)
        std::cout << "import of 100 000 triangles: " << import << " ms (goal: under 1000)\n";
    if (const double gif = m["BM_Turntable100"]; gif > 0)
        std::cout << "turntable of 100 frames of VASE.FIG: " << gif << " ms as GIF, "
                  << m["BM_Turntable100Apng"] << " ms as APNG (goal: well under 1000)\n";
    const double oneCore = m["BM_RenderEach1000/jobs:1"];
    const double allCores = m["BM_RenderEach1000/jobs:0"];
    if (oneCore > 0 && allCores > 0) {
        const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1U, 8U);
        std::cout << "render --each of 1 000 models: " << 1e12 / oneCore
                  << " pictures a second on one core, " << 1e12 / allCores << " on " << cores
                  << " (goal: a ratio of at least " << 0.8 * cores << ")\n";
        ratio("renderEachAllCores/oneCore", oneCore, allCores);
    }
    // Each format's reader against the asset library's reading of the same file (goal: at most
    // 1), and the peak memory of `trimensa import` of the file against its size (goal: at most 3).
    for (const auto& [name, own] : std::map(m)) {
        if (!name.starts_with("BM_ImportFormat/"))
            continue;
        const std::string format = name.substr(name.find('/') + 1);
        ratio(("import " + format + " ownReader/assetLibrary").c_str(), own,
              m["BM_AssetLibraryFormat/" + format]);
        if (const double peak = reporter.peaks["BM_ImportFormatPeak/" + format]; peak > 0)
            std::cout << "import " << format << " peak memory / file size: " << peak << "\n";
    }
    if (const double hidden = m["BM_HiddenLines10k"]; hidden > 0)
        std::cout << "hidden lines of 10 000 triangles: " << hidden << " ms\n";
    if (const double plot = m["BM_PlotModel100k"]; plot > 0)
        std::cout << "plot of a model of 100 000 triangles, hidden lines out: " << plot
                  << " ms (goal: under 1000)\n";
    ratio("hidden1M/hidden100k (goal: 12 or less)", m["BM_HiddenLines1M"], m["BM_HiddenLines100k"]);
    return 0;
}
