// Importing a model of 100 000 triangles (a binary STL torus, in memory): read, welded, its
// seen edges taken, simplified to fit a figure and fitted. The goal is under 1 s.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "app/CommandLineReaders.h"
#include "models/ImportModel.h"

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
BENCHMARK(BM_ImportModel)->Arg(100000)->ArgName("triangles")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trimensa
