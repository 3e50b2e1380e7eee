#pragma once
// Key scripts and screen readings shared by the figure editing tests.

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/ScreenRows.h"
#include "tests/support/ScriptRun.h"

namespace trimensa::testing {

// A typed answer ended by Enter.
inline std::string Typed(std::string_view answer) {
    return std::string(answer) + "{ENTER}";
}

struct PointAnswers {
    std::string x, y, z;
};

struct LineAnswers {
    std::string from, to;
};

inline std::string PointKeys(const std::vector<PointAnswers>& points) {
    std::string keys;
    for (const PointAnswers& point : points)
        keys += Typed(point.x) + Typed(point.y) + Typed(point.z);
    return keys;
}

inline std::string LineKeys(const std::vector<LineAnswers>& lines) {
    std::string keys;
    for (const LineAnswers& line : lines)
        keys += Typed(line.from) + Typed(line.to);
    return keys;
}

// Main-menu option 1 with these points and lines, each phase ended by Q: back at the main menu.
inline std::string CreateKeys(const std::vector<PointAnswers>& points,
                              const std::vector<LineAnswers>& lines = {}) {
    return "1" + PointKeys(points) + Typed("q") + LineKeys(lines) + Typed("q");
}

// n points (k, -k, 2k) for k = 1..n.
inline std::vector<PointAnswers> CountedPoints(int n) {
    std::vector<PointAnswers> points;
    for (int k = 1; k <= n; ++k) {
        points.push_back({std::to_string(k), std::to_string(-k), std::to_string(2 * k)});
    }
    return points;
}

// n lines (k, k + 1) for k = 1..n.
inline std::vector<LineAnswers> CountedLines(int n) {
    std::vector<LineAnswers> lines;
    for (int k = 1; k <= n; ++k)
        lines.push_back({std::to_string(k), std::to_string(k + 1)});
    return lines;
}

// The colour digits of a run of cells, columns counted from 1.
inline std::string Colours(const Snapshot& snap, int row, int first, int last) {
    return snap.fg.at(row - 1).substr(first - 1, last - first + 1);
}

inline const std::pair<float, float> beepSound{800, 4};
inline const std::pair<float, float> refusalSound{130, 8};

}  // namespace trimensa::testing
