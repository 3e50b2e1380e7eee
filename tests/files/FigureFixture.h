#pragma once
// A Console whose drive C is a fresh folder, to write figures to files and read them back.

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "console/Console.h"
#include "console/Failure.h"
#include "files/FigureFile.h"
#include "program/Figure.h"
#include "tests/support/ScriptRun.h"

namespace trimensa::testing {

struct Point3 {
    float x, y, z;
};

inline Figure MakeFigure(std::initializer_list<Point3> points,
                         std::initializer_list<std::pair<int, int>> lines) {
    Figure figure;
    for (Point3 p : points) {
        const int n = ++figure.pointCount;
        figure.points.x[n] = p.x;
        figure.points.y[n] = p.y;
        figure.points.z[n] = p.z;
    }
    for (auto [from, to] : lines) {
        const int n = ++figure.lineCount;
        figure.lines.fromPoint[n] = static_cast<std::int16_t>(from);
        figure.lines.toPoint[n] = static_cast<std::int16_t>(to);
    }
    return figure;
}

// What reading a file came to: loaded, refused, or the number of the failure it threw.
struct ReadOutcome {
    bool loaded = false;
    int failure = 0;
};

class FigureFixture {
  public:
    FigureFixture() : console(Map(drive.path())) {}

    // The bytes of the figure as written.
    std::string Written(const Figure& figure) {
        console.openForWrite("OUT.FIG");
        WriteFigureFile(console, figure);
        return drive.read("OUT.FIG");
    }

    ReadOutcome Read(std::string_view bytes, Figure& figure) {
        drive.write("IN.FIG", bytes);
        ReadOutcome outcome;
        try {
            console.openForRead("IN.FIG");
            outcome.loaded = ReadFigureFile(console, figure) == FigureFileVerdict::loaded;
        } catch (const ConsoleFailure& failed) {
            outcome.failure = failed.number();
            console.closeAllFiles();
        }
        return outcome;
    }

    TempFolder drive;
    Console console;

  private:
    static DriveMap Map(const std::filesystem::path& folder) {
        DriveMap map;
        map.folders[2] = folder;
        return map;
    }
};

}  // namespace trimensa::testing

namespace trimensa::testing {

// The figure's counts, points and lines as one line of text, for readable comparisons.
inline std::string Describe(const Figure& figure) {
    std::string text = std::to_string(figure.pointCount) + " points";
    char value[96];
    for (int n = 1; n <= figure.pointCount && n <= pointCapacity; ++n) {
        std::snprintf(value, sizeof value, " (%.9g,%.9g,%.9g)", figure.points.x[n],
                      figure.points.y[n], figure.points.z[n]);
        text += value;
    }
    text += "; " + std::to_string(figure.lineCount) + " lines";
    for (int n = 1; n <= figure.lineCount && n <= lineCapacity; ++n) {
        // Appended piece by piece: GCC 12 misreads a chain of + here as overlapping copies.
        text += ' ';
        text += std::to_string(figure.lines.fromPoint[n]);
        text += '-';
        text += std::to_string(figure.lines.toPoint[n]);
    }
    return text;
}

}  // namespace trimensa::testing
