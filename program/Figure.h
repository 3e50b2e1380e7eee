#pragma once
// The one wireframe the program holds: points numbered 1..pointCount in the PointTable and lines
// 1..lineCount in the LineTable, each line naming two points by number. Slot 0 and row 0 exist
// and hold nothing. The tables are allocated once at their capacities; every writer keeps within
// them. Line endpoints are stored as typed or read, whatever point they name.

#include <array>
#include <cstdint>

namespace trimensa {

inline constexpr int pointCapacity = 500;
inline constexpr int lineCapacity = 749;

struct PointTable {
    std::array<float, pointCapacity + 1> x{};
    std::array<float, pointCapacity + 1> y{};
    std::array<float, pointCapacity + 1> z{};
};

struct LineTable {
    std::array<std::int16_t, lineCapacity + 1> fromPoint{};
    std::array<std::int16_t, lineCapacity + 1> toPoint{};
};

struct Figure {
    PointTable points;
    LineTable lines;
    int pointCount = 0;
    int lineCount = 0;
    bool figurePresent = false;  // enables editing, viewing and saving

    bool pointsFull() const { return pointCount >= pointCapacity; }
    bool linesFull() const { return lineCount >= lineCapacity; }
};

}  // namespace trimensa
