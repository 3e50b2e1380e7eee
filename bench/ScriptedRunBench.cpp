// A scripted run of 10 000 keys that creates a figure, then views, turns, moves and saves it,
// round after round: the whole program in-process on the script front end, snapshots and the
// saved files included. The goal is under 2 s a run.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/App.h"
#include "bench/ScriptedSession.h"
#include "frontends/script/ScriptFrontEnd.h"

namespace trimensa {
namespace {

void BM_ScriptedRun(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("trimensa-bench-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    DriveMap drives;
    for (auto& drive : drives.folders)
        drive = folder;
    const std::string keys = ScriptedSessionKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto host = OpenScriptFrontEnd(keys, folder / "shots");
        if (RunProgramOn(*host, drives) != 0)
            state.SkipWithError("the scripted run did not end with status 0");
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}
BENCHMARK(BM_ScriptedRun)->Arg(10000)->ArgName("keys")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trimensa
