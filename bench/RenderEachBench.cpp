// render --each of a folder of 1 000 small models, written here once, as a person runs it: the
// program in a process of its own, in one worker and in one a core (up to 8). The counter
// "piece" is the run's wall time, in nanoseconds as the cold benchmarks keep theirs, so that the
// median compared is the time a person waits; "pictures/s" says the same as a rate.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace trimensa {
namespace {

namespace fs = std::filesystem;

constexpr int modelCount = 1000;

// A folder of models: boxes of their own proportions, each an OBJ of 8 vertices and 6 faces;
// removed when the benchmarks end.
class ModelFolder {
  public:
    ModelFolder()
        : path_(fs::temp_directory_path() / ("trimensa-each-" + std::to_string(::getpid()))) {
        fs::create_directories(path_ / "models");
        for (int k = 0; k < modelCount; ++k) {
            char name[32];
            std::snprintf(name, sizeof name, "box%04d.obj", k);
            std::FILE* file = std::fopen((path_ / "models" / name).c_str(), "w");
            const double x = 1 + k % 10, y = 1 + k / 10 % 10, z = 1 + k / 100;
            for (int v = 0; v < 8; ++v)
                std::fprintf(file, "v %g %g %g\n", v & 1 ? x : -x, v & 2 ? y : -y, v & 4 ? z : -z);
            std::fputs("f 1 3 4 2\nf 5 6 8 7\nf 1 2 6 5\nf 3 7 8 4\nf 1 5 7 3\nf 2 4 8 6\n", file);
            std::fclose(file);
        }
    }
    ~ModelFolder() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

const fs::path& Models() {
    static const ModelFolder folder;
    return folder.path();
}

int AllCores() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 8U));
}

// The seconds of one run of render --each into a fresh folder; below 0 when it failed.
double RunEach(int jobs) {
    const fs::path out = Models() / "pictures";
    fs::remove_all(out);
    const std::string models = (Models() / "models").string();
    const std::string pictures = out.string();
    const std::string processes = std::to_string(jobs);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int nowhere = ::open("/dev/null", O_WRONLY);
        ::dup2(nowhere, STDERR_FILENO);
        ::execl(TRIMENSA_BINARY, "trimensa", "render", "--each", models.c_str(), pictures.c_str(),
                "-j", processes.c_str(), "--rotate", "y:30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void BM_RenderEach1000(benchmark::State& state) {
    const int jobs = state.range(0) == 0 ? AllCores() : static_cast<int>(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        seconds = RunEach(jobs);
        if (seconds < 0) {
            state.SkipWithError("render --each failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["piece"] = seconds * 1e9;
    state.counters["pictures/s"] = seconds > 0 ? modelCount / seconds : 0;
    state.counters["processes"] = jobs;
}
// 1: one core; 0: one a core, up to 8.
BENCHMARK(BM_RenderEach1000)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("jobs")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trimensa
