#include "files/FigureFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "console/TextToNumber.h"

namespace trimensa {
namespace {

void WriteValue(Console& console, float value) {
    console.filePrintNumber(value);
    console.fileNewLine();
}

// A count as the file gives it: a whole number from 0 to the capacity, or nothing.
std::optional<int> AcceptCount(float value, int capacity) {
    if (!(value >= 0 && value <= static_cast<float>(capacity)))
        return std::nullopt;
    if (std::floor(value) != value)
        return std::nullopt;
    return static_cast<int>(value);
}

// An endpoint is rounded as a typed point number is; beyond 16 bits it cannot be stored.
std::optional<std::int16_t> AcceptEndpoint(float value) {
    const double whole = RoundHalfAway(value);
    if (!(whole >= -32768 && whole <= 32767))
        return std::nullopt;
    return static_cast<std::int16_t>(whole);
}

}  // namespace

void WriteFigureFile(Console& console, const Figure& figure) {
    // The counts never exceed the tables; the clamp only keeps a file consistent with itself.
    const int points = std::clamp(figure.pointCount, 0, pointCapacity);
    const int lines = std::clamp(figure.lineCount, 0, lineCapacity);
    WriteValue(console, static_cast<float>(points));
    WriteValue(console, static_cast<float>(lines));
    for (int n = 1; n <= points; ++n) {
        WriteValue(console, figure.points.x[n]);
        WriteValue(console, figure.points.y[n]);
        WriteValue(console, figure.points.z[n]);
    }
    for (int n = 1; n <= lines; ++n) {
        WriteValue(console, static_cast<float>(figure.lines.fromPoint[n]));
        WriteValue(console, static_cast<float>(figure.lines.toPoint[n]));
    }
    console.closeFile();
}

FigureFileVerdict ReadFigureFile(Console& console, Figure& figure) {
    auto refuse = [&] {
        console.closeFile();
        return FigureFileVerdict::refused;
    };
    const float pointValue = console.fileReadNumber();
    const float lineValue = console.fileReadNumber();
    const std::optional<int> points = AcceptCount(pointValue, pointCapacity);
    const std::optional<int> lines = AcceptCount(lineValue, lineCapacity);
    if (!points || !lines)
        return refuse();

    Figure scratch;
    for (int n = 1; n <= *points; ++n) {
        scratch.points.x[n] = console.fileReadNumber();
        scratch.points.y[n] = console.fileReadNumber();
        scratch.points.z[n] = console.fileReadNumber();
    }
    for (int n = 1; n <= *lines; ++n) {
        const std::optional<std::int16_t> from = AcceptEndpoint(console.fileReadNumber());
        if (!from)
            return refuse();
        const std::optional<std::int16_t> to = AcceptEndpoint(console.fileReadNumber());
        if (!to)
            return refuse();
        scratch.lines.fromPoint[n] = *from;
        scratch.lines.toPoint[n] = *to;
    }
    console.closeFile();

    figure.pointCount = *points;
    figure.lineCount = *lines;
    for (int n = 1; n <= *points; ++n) {
        figure.points.x[n] = scratch.points.x[n];
        figure.points.y[n] = scratch.points.y[n];
        figure.points.z[n] = scratch.points.z[n];
    }
    for (int n = 1; n <= *lines; ++n) {
        figure.lines.fromPoint[n] = scratch.lines.fromPoint[n];
        figure.lines.toPoint[n] = scratch.lines.toPoint[n];
    }
    return FigureFileVerdict::loaded;
}

}  // namespace trimensa
