// `make bench`: the redraw of a figure at the capacities against the floor (a bare Bresenham
// loop over the same segments) and a peer (cairo), a cursor-key move through to the finished
// redraw, and saving and loading a full figure file. Ends with the two ratios of medians.

#include <benchmark/benchmark.h>

#include <cmath>
#include <iostream>
#include <map>
#include <string>

#include "bench/FigureFileBench.h"
#include "bench/Segments.h"
#include "bench/SphereFigure.h"
#include "viewer/Bounds.h"
#include "viewer/Drawing.h"
#include "viewer/TransformPass.h"
#include "viewer/View.h"
#include "viewer/ViewCommands.h"

namespace trimensa {
namespace {

// A program holding the sphere, measured and projected once, as after a first view.
struct Viewed {
    Viewed() : program(console) {
        MakeSphereFigure(program.figure);
        ResetBounds(program.view);
        for (int i = 1; i <= program.figure.pointCount; ++i) {
            WidenBounds(program.view, program.figure.points.x[i], program.figure.points.y[i],
                        program.figure.points.z[i]);
        }
        CentreFigure(program.view);
        TransformPass(program);
    }
    void redraw() {
        TransformPass(program);
        ScreenSetup(program);
        for (int i = 1; i <= program.figure.lineCount; ++i)
            DrawLine(program, i);
    }
    Console console;
    Program program;
};

void BM_Redraw(benchmark::State& state) {
    Viewed viewed;
    const bool turning = state.range(0) != 0;
    for (auto _ : state) {
        if (turning) {
            viewed.program.view.transformMode = 2;
            viewed.program.view.sinAngle = std::sin(0.01f);
            viewed.program.view.cosAngle = std::cos(0.01f);
        }
        viewed.redraw();
        benchmark::DoNotOptimize(viewed.console.graphicsScreen().pixels().data());
    }
}
BENCHMARK(BM_Redraw)->Arg(0)->ArgName("rotation")->Arg(1);

void BM_Floor(benchmark::State& state) {
    Viewed viewed;
    const auto segments = ClippedSegments(viewed.program);
    Pixels pixels;
    for (auto _ : state) {
        pixels.fill(0);
        DrawFloor(segments, pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_Floor);

void BM_Peer(benchmark::State& state) {
    Viewed viewed;
    const auto segments = ClippedSegments(viewed.program);
    CairoPeer peer;
    for (auto _ : state)
        peer.draw(segments);
}
BENCHMARK(BM_Peer);

void BM_Move(benchmark::State& state) {
    Viewed viewed;
    for (auto _ : state) {
        const PipelineStep next = MoveCommand(
            viewed.program, state.iterations() % 2 ? MoveDirection::right : MoveDirection::left);
        RunPipeline(viewed.program, next);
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
    const double floor = m["BM_Floor"];
    const double peer = m["BM_Peer"];
    if (redraw > 0 && floor > 0 && peer > 0) {
        std::cout << "ratio redraw/floor: " << redraw / floor << "\n";
        std::cout << "ratio peer/redraw: " << peer / redraw << "\n";
    }
    return 0;
}
