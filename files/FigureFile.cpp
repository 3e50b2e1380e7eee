#include "files/FigureFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "text/NumberForm.h"
#include "text/Whole16.h"

namespace trimensa {
namespace {

// Hands every value of the file to `value`, in the file's order.
template <typename ValueSink>
void ForEachValue(const Figure& figure, ValueSink value) {
    // The counts never exceed the tables; the clamp only keeps a file consistent with itself.
    const int points = std::clamp(figure.pointCount, 0, pointCapacity);
    const int lines = std::clamp(figure.lineCount, 0, lineCapacity);
    value(static_cast<float>(points));
    value(static_cast<float>(lines));
    for (int n = 1; n <= points; ++n) {
        value(figure.points.x[n]);
        value(figure.points.y[n]);
        value(figure.points.z[n]);
    }
    for (int n = 1; n <= lines; ++n) {
        value(static_cast<float>(figure.lines.fromPoint[n]));
        value(static_cast<float>(figure.lines.toPoint[n]));
    }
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
    return Whole16(value);
}

// A complete and acceptable file, read into a scratch figure.
struct ReadFigure {
    Figure values;
    int points = 0;
    int lines = 0;
};

// Reads the values one by one from `next` into `scratch`; false when the file is refused.
template <typename NumberSource>
bool ReadValues(NumberSource next, ReadFigure& scratch) {
    const float pointValue = next();
    const float lineValue = next();
    const std::optional<int> points = AcceptCount(pointValue, pointCapacity);
    const std::optional<int> lines = AcceptCount(lineValue, lineCapacity);
    if (!points || !lines)
        return false;
    for (int n = 1; n <= *points; ++n) {
        scratch.values.points.x[n] = next();
        scratch.values.points.y[n] = next();
        scratch.values.points.z[n] = next();
    }
    for (int n = 1; n <= *lines; ++n) {
        const std::optional<std::int16_t> from = AcceptEndpoint(next());
        if (!from)
            return false;
        const std::optional<std::int16_t> to = AcceptEndpoint(next());
        if (!to)
            return false;
        scratch.values.lines.fromPoint[n] = *from;
        scratch.values.lines.toPoint[n] = *to;
    }
    scratch.points = *points;
    scratch.lines = *lines;
    return true;
}

void Commit(const ReadFigure& read, Figure& figure) {
    figure.pointCount = read.points;
    figure.lineCount = read.lines;
    for (int n = 1; n <= read.points; ++n) {
        figure.points.x[n] = read.values.points.x[n];
        figure.points.y[n] = read.values.points.y[n];
        figure.points.z[n] = read.values.points.z[n];
    }
    for (int n = 1; n <= read.lines; ++n) {
        figure.lines.fromPoint[n] = read.values.lines.fromPoint[n];
        figure.lines.toPoint[n] = read.values.lines.toPoint[n];
    }
}

}  // namespace

void WriteFigureFile(Console& console, const Figure& figure) {
    ForEachValue(figure, [&](float value) {
        console.filePrintNumber(value);
        console.fileNewLine();
    });
    console.closeFile();
}

std::string FigureFileBytes(const Figure& figure) {
    std::string bytes;
    ForEachValue(figure, [&](float value) {
        bytes += NumberForm(value);
        bytes += "\r\n";
    });
    bytes += '\x1A';
    return bytes;
}

FigureFileVerdict ReadFigureFile(Console& console, Figure& figure) {
    ReadFigure scratch;
    const bool accepted = ReadValues([&] { return console.fileReadNumber(); }, scratch);
    console.closeFile();
    if (!accepted)
        return FigureFileVerdict::refused;
    Commit(scratch, figure);
    return FigureFileVerdict::loaded;
}

FigureFileVerdict ReadFigureBytes(FileInput& input, Figure& figure) {
    ReadFigure scratch;
    if (!ReadValues([&] { return input.readNumber(); }, scratch))
        return FigureFileVerdict::refused;
    Commit(scratch, figure);
    return FigureFileVerdict::loaded;
}

}  // namespace trimensa
