// Any bytes as a figure file, read through the real reader from drive C (a temporary folder).
// The reader loads, refuses or fails with 62; it never writes past the tables, never leaves a
// file open, and what it does not load it leaves alone. A file that loads saves back to a file
// that loads: the first save turns every coordinate into its 7-digit number form, so from the
// second generation on figure and file bytes stay exactly the same. Every file saved is in the
// strict form the command line asks of a figure file.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "console/Console.h"
#include "files/FigureFile.h"
#include "files/StrictFigureFile.h"
#include "text/Failure.h"

using namespace trimensa;

namespace {

std::filesystem::path FolderName() {
    return std::filesystem::temp_directory_path() /
           ("trimensa-fuzz-figure-" + std::to_string(::getpid()));
}

struct DriveC {
    DriveC() {
        std::filesystem::create_directories(FolderName());
        std::atexit([] { std::filesystem::remove_all(FolderName()); });
    }
    void write(const std::string& name, const std::uint8_t* data, std::size_t size) const {
        std::ofstream(FolderName() / name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string read(const std::string& name) const {
        std::ifstream in(FolderName() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

void Require(bool holds) {
    if (!holds)
        __builtin_trap();
}

// A figure whose every slot holds a value no file gives, so that stray writes show.
std::unique_ptr<Figure> MarkedFigure() {
    auto figure = std::make_unique<Figure>();
    figure->pointCount = 3;
    figure->lineCount = 2;
    for (int n = 0; n <= pointCapacity; ++n) {
        figure->points.x[n] = -1234.5f - static_cast<float>(n);
        figure->points.y[n] = 0.125f;
        figure->points.z[n] = 98765.f;
    }
    for (int n = 0; n <= lineCapacity; ++n) {
        figure->lines.fromPoint[n] = -77;
        figure->lines.toPoint[n] = 31111;
    }
    return figure;
}

bool SamePoint(const Figure& a, const Figure& b, int n) {
    return a.points.x[n] == b.points.x[n] && a.points.y[n] == b.points.y[n] &&
           a.points.z[n] == b.points.z[n];
}

// A coordinate that came back from its 7-digit number form.
bool Rounded(float original, float reread) {
    return std::fabs(static_cast<double>(original) - reread) <=
           1e-6 * std::fabs(static_cast<double>(original)) + 1e-37;
}

bool SameLine(const Figure& a, const Figure& b, int n) {
    return a.lines.fromPoint[n] == b.lines.fromPoint[n] && a.lines.toPoint[n] == b.lines.toPoint[n];
}

// Everything of the figure, every slot included.
bool SameTables(const Figure& a, const Figure& b) {
    if (a.pointCount != b.pointCount || a.lineCount != b.lineCount)
        return false;
    for (int n = 0; n <= pointCapacity; ++n) {
        if (!SamePoint(a, b, n))
            return false;
    }
    for (int n = 0; n <= lineCapacity; ++n) {
        if (!SameLine(a, b, n))
            return false;
    }
    return true;
}

// Reads the file into the figure: whether it loaded. Failing with anything but 62 is a fault.
bool Load(Console& console, const std::string& name, Figure& figure) {
    try {
        console.openForRead(name);
        const bool loaded = ReadFigureFile(console, figure) == FigureFileVerdict::loaded;
        Require(console.filesOpen() == 0);
        return loaded;
    } catch (const ConsoleFailure& failed) {
        Require(failed.number() == failure::inputPastEnd);
        console.closeAllFiles();
        return false;
    }
}

void Save(Console& console, const std::string& name, const Figure& figure) {
    console.openForWrite(name);
    WriteFigureFile(console, figure);
    Require(console.filesOpen() == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static DriveC drive;
    if (size > 64 * 1024)
        return 0;
    drive.write("IN.FIG", data, size);
    DriveMap map;
    map.folders[2] = FolderName();
    Console console(map);

    const std::unique_ptr<Figure> before = MarkedFigure();
    const std::unique_ptr<Figure> first = MarkedFigure();
    if (!Load(console, "IN.FIG", *first)) {
        // Refused or ended too early: nothing of the figure has changed.
        Require(SameTables(*first, *before));
        return 0;
    }
    Require(first->pointCount >= 0 && first->pointCount <= pointCapacity);
    Require(first->lineCount >= 0 && first->lineCount <= lineCapacity);
    for (int n = first->pointCount + 1; n <= pointCapacity; ++n)
        Require(SamePoint(*first, *before, n));
    for (int n = first->lineCount + 1; n <= lineCapacity; ++n)
        Require(SameLine(*first, *before, n));

    Save(console, "GEN1.FIG", *first);
    Require(!CheckFigureForm(drive.read("GEN1.FIG")));
    const std::unique_ptr<Figure> second = MarkedFigure();
    Require(Load(console, "GEN1.FIG", *second));
    Require(second->pointCount == first->pointCount && second->lineCount == first->lineCount);
    for (int n = 1; n <= first->pointCount; ++n) {
        Require(Rounded(first->points.x[n], second->points.x[n]) &&
                Rounded(first->points.y[n], second->points.y[n]) &&
                Rounded(first->points.z[n], second->points.z[n]));
    }
    for (int n = 1; n <= first->lineCount; ++n)
        Require(SameLine(*first, *second, n));

    Save(console, "GEN2.FIG", *second);
    const std::unique_ptr<Figure> third = MarkedFigure();
    Require(Load(console, "GEN2.FIG", *third));
    Require(SameTables(*second, *third));
    Require(drive.read("GEN1.FIG") == drive.read("GEN2.FIG"));
    return 0;
}
