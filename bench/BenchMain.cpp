// `make bench`: the redraw of a figure at the capacities against floors (a bare Bresenham loop
// over the same segments, the same with spans, and the whole pipeline as bare code) and peers
// (cairo, SDL's software renderer, libgd), a cursor-key move through to the finished redraw,
// saving and loading a full figure file, importing a large model, a turntable and hidden lines.
// Ends with the ratios of the medians and the times of import, turntable and hidden lines.

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <string>

#include "bench/FigureFileBench.h"
#include "bench/PipelineFloor.h"
#include "bench/Segments.h"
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

void BM_Floor(benchmark::State& state) {
    ViewedSphere viewed;
    const auto segments = ClippedSegments(viewed.program);
    Pixels pixels;
    for (auto _ : state) {
        pixels.fill(0);
        DrawFloor(segments, pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_Floor);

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

void BM_PipelineFloor(benchmark::State& state) {
    ViewedSphere viewed;
    viewed.redraw();
    PipelineFloor floor(viewed.program);
    Pixels pixels;
    for (auto _ : state) {
        floor.draw(pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_PipelineFloor);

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
void BM_Move(benchmark::State& state) {
    ViewedSphere viewed;
    bool right = false;
    for (auto _ : state) {
        right = !right;
        const PipelineStep next =
            MoveCommand(viewed.program, right ? MoveDirection::right : MoveDirection::left);
        RunPipeline(viewed.program, next);
        benchmark::DoNotOptimize(viewed.console.graphicsScreen().pixels().data());
    }
}
BENCHMARK(BM_Move);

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

// Keeps the median of every benchmark while the console shows them all.
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median")
                medians[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}  // namespace
}  // namespace trimensa

int main(int argc, char** argv) {
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=7";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    arguments.push_back(repetitions.data());
    arguments.push_back(aggregates.data());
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
    ratio("redraw/floor", redraw, m["BM_Floor"]);
    ratio("redraw/spanFloor", redraw, m["BM_SpanFloor"]);
    ratio("redraw/pipelineFloor", redraw, m["BM_PipelineFloor"]);
    ratio("peer/redraw", m["BM_Peer"], redraw);
    ratio("peerSdl/redraw", m["BM_PeerSdl"], redraw);
    ratio("peerGd/redraw", m["BM_PeerGd"], redraw);
    if (const double import = m["BM_ImportModel/triangles:100000"]; import > 0)
        std::cout << "import of 100 000 triangles: " << import << " ms (goal: under 1000)\n";
    if (const double gif = m["BM_Turntable100"]; gif > 0)
        std::cout << "turntable of 100 frames of VASE.FIG: " << gif << " ms as GIF, "
                  << m["BM_Turntable100Apng"] << " ms as APNG (goal: well under 1000)\n";
    if (const double hidden = m["BM_HiddenLines10k"]; hidden > 0)
        std::cout << "hidden lines of 10 000 triangles: " << hidden << " ms\n";
    return 0;
}
