// Importing a model of 100 000 and of 1 000 000 triangles (a binary STL torus, in memory): read,
// welded, its seen edges taken, simplified to fit a figure and fitted. The goal for 1 M is under
// 1.5 s. The command line's import of large files, its time and peak memory. And the program's
// reader of each format against the asset library's reading of the same file.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLineReaders.h"
#include "models/ImportModel.h"
#include "models/ModelFormat.h"
#include "tests/models/FormatFixtures.h"

namespace trimensa {
namespace {

// A torus of rings x tubes quads, two triangles each, as a binary STL file.
std::string TorusStl(int rings, int tubes) {
    auto corner = [&](int i, int j) {
        const double u = 2 * std::numbers::pi * (i % rings) / rings;
        const double v = 2 * std::numbers::pi * (j % tubes) / tubes;
        const double r = 2 + 0.7 * std::cos(v);
        return std::array<float, 3>{static_cast<float>(r * std::cos(u)),
                                    static_cast<float>(r * std::sin(u)),
                                    static_cast<float>(0.7 * std::sin(v))};
    };
    std::string bytes(80, ' ');
    const std::uint32_t count = static_cast<std::uint32_t>(rings * tubes * 2);
    bytes.append(reinterpret_cast<const char*>(&count), 4);
    auto triangle = [&](const std::array<float, 3>& a, const std::array<float, 3>& b,
                        const std::array<float, 3>& c) {
        const float normal[3] = {0, 0, 0};
        bytes.append(reinterpret_cast<const char*>(normal), 12);
        for (const auto* v : {&a, &b, &c})
            bytes.append(reinterpret_cast<const char*>(v->data()), 12);
        bytes.append(2, '\0');
    };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < tubes; ++j) {
            triangle(corner(i, j), corner(i + 1, j), corner(i + 1, j + 1));
            triangle(corner(i, j), corner(i + 1, j + 1), corner(i, j + 1));
        }
    }
    return bytes;
}

void BM_ImportModel(benchmark::State& state) {
    const std::string stl = TorusStl(250, static_cast<int>(state.range(0)) / 500);
    const ModelReaders readers = CommandLineReaders(TRIMENSA_ASSET_READER);
    for (auto _ : state) {
        const ImportedModel imported = ImportModel(stl, "torus.stl", {}, readers);
        if (!imported.simplified)
            state.SkipWithError("the model was not simplified");
        benchmark::DoNotOptimize(imported.figure.lineCount);
    }
}
BENCHMARK(BM_ImportModel)
    ->Arg(100000)
    ->Arg(1000000)
    ->ArgName("triangles")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trimensa

namespace trimensa {
namespace {

// The time and the peak memory of `trimensa import` on a file, as a person runs it: the
// program in a process of its own, its peak resident memory as the kernel counts it.
struct ImportRun {
    double seconds = 0;
    double cpuSeconds = 0;  // the process's, user and system
    double peakBytes = 0;
};

// The peak is counted by /usr/bin/time, which starts the program from a process of its own
// size: a process forked from the benchmark's would start with the benchmark's pages resident,
// and the kernel counts them in the peak of the program it then runs (tens of MB, more than a
// model of a few MB needs).
ImportRun RunImport(const std::string& model, const std::string& figure) {
    const std::string peakFile = figure + ".peak";
    const bool timed = ::access("/usr/bin/time", X_OK) == 0;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int nowhere = ::open("/dev/null", O_WRONLY);
        ::dup2(nowhere, STDERR_FILENO);
        if (timed) {
            ::execl("/usr/bin/time", "time", "-f", "%M", "-o", peakFile.c_str(), TRIMENSA_BINARY,
                    "import", model.c_str(), figure.c_str(), "--force",
                    static_cast<char*>(nullptr));
        }
        ::execl(TRIMENSA_BINARY, "trimensa", "import", model.c_str(), figure.c_str(), "--force",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    ImportRun run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024;
    // The child's and the children it waited for (the program, under /usr/bin/time).
    auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    if (timed) {
        double kilobytes = 0;
        if (std::ifstream(peakFile) >> kilobytes)
            run.peakBytes = kilobytes * 1024;
        std::filesystem::remove(peakFile);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        run.seconds = -1;
    return run;
}

// A torus of rings x tubes vertices as an OBJ text of v and f statements.
void WriteTorusObj(const std::string& path, int rings, int tubes) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < tubes; ++j) {
            const double u = 2 * std::numbers::pi * i / rings;
            const double v = 2 * std::numbers::pi * j / tubes;
            const double r = 2 + 0.7 * std::cos(v);
            std::fprintf(file, "v %.6f %.6f %.6f\n", r * std::cos(u), r * std::sin(u),
                         0.7 * std::sin(v));
        }
    }
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < tubes; ++j) {
            const int a = i * tubes + j + 1;
            const int b = (i + 1) % rings * tubes + j + 1;
            const int c = (i + 1) % rings * tubes + (j + 1) % tubes + 1;
            const int d = i * tubes + (j + 1) % tubes + 1;
            std::fprintf(file, "f %d %d %d\nf %d %d %d\n", a, b, c, a, c, d);
        }
    }
    std::fclose(file);
}

// One face of `corners` corners over four vertices.
void WriteBigFaceObj(const std::string& path, long long corners) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    std::fputs("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf", file);
    const std::string block = " 1 2 3 4 1 2 3 4";
    for (long long i = 0; i < corners; i += 8)
        std::fputs(block.c_str(), file);
    std::fputs("\n", file);
    std::fclose(file);
}

// A model the benchmark imports, written once into the benchmark's build folder (under a name
// that says its shape, so that another shape is written anew) and kept for the runs after: a
// 100 MB file takes longer to write than to import. Written under another name first, so that an
// interrupted run leaves no half model behind.
std::string BenchModel(const std::string& name,
                       const std::function<void(const std::string&)>& write) {
    const std::filesystem::path folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "models";
    const std::filesystem::path model = folder / name;
    if (!std::filesystem::exists(model)) {
        std::filesystem::create_directories(folder);
        const std::filesystem::path partial = folder / (name + ".part");
        write(partial.string());
        std::filesystem::rename(partial, model);
    }
    return model.string();
}

// The command line's import of large models: the time and the peak memory next to the file's
// size. 1 M triangles as binary STL (goal: under 1.5 s and a peak of at most 3 times the file),
// a 100 MB OBJ (goal: a peak of at most about 3 times the file), and a 240 MB OBJ of one face
// of 120 M corners. Each is one run of a second or a few, not repeated: the kernel's count of
// the peak varies little, and seven runs would cost a minute.
void BM_ImportPeak(benchmark::State& state) {
    std::string model;
    switch (state.range(0)) {
        case 0:
            model = BenchModel("torus-1000x500.stl", [](const std::string& path) {
                std::ofstream(path, std::ios::binary) << TorusStl(1000, 500);
            });
            break;
        case 1:
            model = BenchModel("torus-1300x1000.obj",
                               [](const std::string& path) { WriteTorusObj(path, 1300, 1000); });
            break;
        default:
            model = BenchModel("face-120M.obj",
                               [](const std::string& path) { WriteBigFaceObj(path, 120'000'000); });
            break;
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("trimensa-import-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string figure = (folder / "OUT.FIG").string();
    const double fileBytes = static_cast<double>(std::filesystem::file_size(model));
    ImportRun last;
    for (auto _ : state) {
        last = RunImport(model, figure);
        if (last.seconds < 0)
            state.SkipWithError("the import failed");
        state.SetIterationTime(std::max(last.seconds, 1e-6));
    }
    state.counters["file_MB"] = fileBytes / 1e6;
    state.counters["seconds"] = last.seconds;
    state.counters["peak_MB"] = last.peakBytes / 1e6;
    state.counters["peak_per_file"] = last.peakBytes / fileBytes;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ImportPeak)
    ->ArgName("model")  // 0: 1 M triangles of STL, 1: a 100 MB OBJ, 2: one face of 120 M corners
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

// The import of BM_ImportModel's 1 M triangles as a person runs it: `trimensa import` of the
// file in a fresh process, whose memory is all new to it (the warm loop's heap is not). Its CPU
// (the program's start, the file's read and the figure's write included) is the piece the
// ratio importFresh/importWarm compares with the warm loop's CPU (goal: at most 1.3).
void BM_ImportFresh(benchmark::State& state) {
    const std::string model = BenchModel("torus-250x2000.stl", [](const std::string& path) {
        std::ofstream(path, std::ios::binary) << TorusStl(250, 2000);
    });
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("trimensa-import-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string figure = (folder / "OUT.FIG").string();
    ImportRun last;
    for (auto _ : state) {
        last = RunImport(model, figure);
        if (last.seconds < 0)
            state.SkipWithError("the import failed");
        state.SetIterationTime(std::max(last.seconds, 1e-6));
    }
    state.counters["piece"] = last.cpuSeconds * 1000;
    state.counters["peak_MB"] = last.peakBytes / 1e6;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ImportFresh)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trimensa

namespace trimensa {
namespace {

// The torus of 100 000 triangles every format's file holds.
const testing::TriangleMesh& FormatTorus() {
    static const testing::TriangleMesh torus = testing::Torus(250, 200);
    return torus;
}

testing::PolygonMesh AsPolygons(const testing::TriangleMesh& mesh) {
    testing::PolygonMesh polygons{mesh.vertices, {}};
    for (const auto& t : mesh.triangles)
        polygons.faces.push_back({t[0], t[1], t[2]});
    return polygons;
}

// A 3DS file counts an object's vertices and triangles in 16 bits: the torus as objects of at
// most 60 000 triangles, each with the vertices it uses.
std::string ThreeDsObjects(const testing::TriangleMesh& mesh) {
    using testing::fixtures::Chunk;
    using testing::fixtures::Put;
    std::string objects;
    for (std::size_t first = 0; first < mesh.triangles.size(); first += 60000) {
        const std::size_t last = std::min(mesh.triangles.size(), first + 60000);
        std::vector<int> numbers(mesh.vertices.size(), -1);
        std::vector<std::array<float, 3>> used;
        std::string faces;
        Put<std::uint16_t>(faces, static_cast<std::uint16_t>(last - first));
        for (std::size_t t = first; t < last; ++t) {
            for (int corner : mesh.triangles[t]) {
                if (numbers[corner] < 0) {
                    numbers[corner] = static_cast<int>(used.size());
                    used.push_back(mesh.vertices[corner]);
                }
                Put<std::uint16_t>(faces, static_cast<std::uint16_t>(numbers[corner]));
            }
            Put<std::uint16_t>(faces, 7);
        }
        std::string vertices;
        Put<std::uint16_t>(vertices, static_cast<std::uint16_t>(used.size()));
        for (const auto& v : used) {
            for (float c : v)
                Put<float>(vertices, c);
        }
        objects += Chunk(0x4000, "part" + std::to_string(first) + '\0' +
                                     Chunk(0x4100, Chunk(0x4110, vertices) + Chunk(0x4120, faces)));
    }
    return Chunk(0x4D4D, Chunk(0x3D3D, objects));
}

struct FormatFile {
    const char* format;  // as the format table names it
    const char* ending;
    std::function<std::string(const testing::TriangleMesh&)> write;
};

const FormatFile formatFiles[] = {
    {"OBJ", "obj", testing::ObjText},
    {"STL", "stl", testing::StlBinary},
    {"PLY", "ply", [](const auto& mesh) { return testing::PlyBinary(AsPolygons(mesh)); }},
    {"OFF", "off", [](const auto& mesh) { return testing::OffText(AsPolygons(mesh)); }},
    {"glTF", "gltf", testing::GltfText},
    {"GLB", "glb", testing::GlbBinary},
    {"3DS", "3ds", ThreeDsObjects},
    {"COLLADA", "dae", [](const auto& mesh) { return testing::ColladaText(mesh); }},
    {"FBX", "fbx", [](const auto& mesh) { return testing::FbxAscii(AsPolygons(mesh)); }},
    {"3MF", "3mf", testing::ThreeMfPackage},
    {"AMF", "amf", testing::AmfText},
};

// The format's file of the torus, written once into the benchmark's models folder.
std::string FormatModel(const FormatFile& file) {
    return BenchModel(std::string("torus-100k.") + file.ending, [&](const std::string& path) {
        std::ofstream(path, std::ios::binary) << file.write(FormatTorus());
    });
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const ModelFormat& FormatNamed(std::string_view name) {
    for (const ModelFormat& format : ModelFormats()) {
        if (format.name == name)
            return format;
    }
    throw std::runtime_error("no format " + std::string(name));
}

// Times each read by the wall clock (the asset library reads in a process of its own, whose
// processor time is not the benchmark's), its median kept as the counter "piece" in ms.
void TimeReads(benchmark::State& state, const std::function<Model()>& read) {
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const Model model = read();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (model.faces.size() < 100000)
            state.SkipWithError("the model is not read whole");
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000);
    }
    std::sort(times.begin(), times.end());
    if (!times.empty())
        state.counters["piece"] = times[times.size() / 2];
}

// The program's reader of the format on the file's bytes, in memory.
void BM_ImportFormat(benchmark::State& state, const FormatFile& file) {
    const std::string bytes = FileBytes(FormatModel(file));
    const ModelFormat& format = FormatNamed(file.format);
    const ModelReaders readers = CommandLineReaders(TRIMENSA_ASSET_READER);
    const std::string path;
    TimeReads(state, [&] { return format.read(bytes, {format, path, 60, readers}); });
}

// The asset library's reading of the same bytes, by its helper program as the command line ran
// it for these formats.
void BM_AssetLibraryFormat(benchmark::State& state, const FormatFile& file) {
    const std::string bytes = FileBytes(FormatModel(file));
    const ModelFormat& format = FormatNamed(file.format);
    const ReadWithLibrary library = AssetReaderAt(TRIMENSA_ASSET_READER);
    TimeReads(state, [&] {
        Model model = library(bytes, format, "", 60);
        // The library gives triangles of a face's edges as lines; the faces are what is counted.
        if (model.faces.empty() && !model.lines.empty())
            state.SkipWithError("the asset library gave no faces");
        return model;
    });
}

// `trimensa import` of the format's file: its peak memory next to the file's size (the counter
// "peak_per_file"; goal: at most 3).
void BM_ImportFormatPeak(benchmark::State& state, const FormatFile& file) {
    const std::string model = FormatModel(file);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("trimensa-format-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ImportRun last;
    for (auto _ : state) {
        last = RunImport(model, (folder / "OUT.FIG").string());
        if (last.seconds < 0)
            state.SkipWithError("the import failed");
        state.SetIterationTime(std::max(last.seconds, 1e-6));
    }
    const double fileBytes = static_cast<double>(std::filesystem::file_size(model));
    state.counters["file_MB"] = fileBytes / 1e6;
    state.counters["peak_MB"] = last.peakBytes / 1e6;
    state.counters["peak_per_file"] = last.peakBytes / fileBytes;
    std::filesystem::remove_all(folder);
}

const bool formatBenchmarks = [] {
    for (const FormatFile& file : formatFiles) {
        const std::string name = file.format;
        benchmark::RegisterBenchmark(("BM_ImportFormat/" + name).c_str(), BM_ImportFormat, file)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_AssetLibraryFormat/" + name).c_str(),
                                     BM_AssetLibraryFormat, file)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ImportFormatPeak/" + name).c_str(), BM_ImportFormatPeak,
                                     file)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
}  // namespace trimensa
