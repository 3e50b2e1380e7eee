// Any bytes as a model file, through the whole import: the format by content or by the ending
// the first byte chooses (of the format table's, in its order), the program's readers or the other
// formats' library, the seen edges, the simplifier and the fit. It imports or refuses with one
// line; every figure it gives is one a figure file can hold (counts within the tables, at least one
// line, every line between two points it has, finite coordinates), and saved and loaded it comes
// back the same. The other formats' library runs in a child process; libFuzzer's allocation limit
// still watches that child, so an input on which the library asks for too much memory may leave an
// oom- file although the import refused it as it should: only this fuzzer's own status tells a
// fault.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLineReaders.h"
#include "files/FigureFile.h"
#include "models/ImportModel.h"
#include "models/ModelFormat.h"
#include "storage/FileInput.h"
#include "text/ExitError.h"

using namespace trimensa;

namespace {

void Require(bool holds) {
    if (!holds)
        __builtin_trap();
}

// The first ending of every format of the table, in its order, then one of no format.
std::vector<std::string> Endings() {
    std::vector<std::string> endings;
    for (const ModelFormat& format : ModelFormats())
        endings.emplace_back(FirstEnding(format));
    endings.emplace_back("txt");
    return endings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 256 * 1024)
        return 0;
    static const ModelReaders readers = CommandLineReaders(TRIMENSA_ASSET_READER);
    static const std::vector<std::string> endings = Endings();
    const std::string name = "model." + endings[data[0] % endings.size()];
    ImportSettings settings;
    settings.readerSeconds = 1;  // a file the reader hangs on costs a second, not a minute
    if (data[0] & 0x80)
        settings.up = UpAxis::z;
    if (data[0] & 0x40)
        settings.extent.reset();
    if (data[0] & 0x20)
        settings.flatAngleDegrees = 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    ImportedModel imported;
    try {
        imported = ImportModel(bytes, name, settings, readers);
    } catch (const ExitError& error) {
        Require(!error.message.empty() && error.message.find('\n') == std::string::npos);
        return 0;
    }
    const Figure& figure = imported.figure;
    Require(figure.pointCount >= 1 && figure.pointCount <= pointCapacity);
    // A model with nothing to draw is refused: every figure imported has a line.
    Require(figure.lineCount >= 1 && figure.lineCount <= lineCapacity);
    for (int n = 1; n <= figure.pointCount; ++n) {
        Require(std::isfinite(figure.points.x[n]) && std::isfinite(figure.points.y[n]) &&
                std::isfinite(figure.points.z[n]));
        if (settings.extent) {
            Require(std::fabs(figure.points.x[n]) <= 20.01F &&
                    std::fabs(figure.points.y[n]) <= 20.01F &&
                    std::fabs(figure.points.z[n]) <= 20.01F);
        }
    }
    for (int n = 1; n <= figure.lineCount; ++n) {
        Require(figure.lines.fromPoint[n] >= 1 && figure.lines.fromPoint[n] <= figure.pointCount);
        Require(figure.lines.toPoint[n] >= 1 && figure.lines.toPoint[n] <= figure.pointCount);
    }
    // Leaving out flat edges only takes away; simplifying may do anything within the tables.
    Require(imported.simplified ||
            (static_cast<std::size_t>(figure.pointCount) <= imported.modelPoints &&
             static_cast<std::size_t>(figure.lineCount) <= imported.modelLines));
    const std::string file = FigureFileBytes(figure);
    FileInput input(file);
    Figure loaded;
    Require(ReadFigureBytes(input, loaded) == FigureFileVerdict::loaded);
    Require(loaded.pointCount == figure.pointCount && loaded.lineCount == figure.lineCount);
    return 0;
}
