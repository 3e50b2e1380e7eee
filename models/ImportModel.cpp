#include "models/ImportModel.h"

#include "models/ModelEdges.h"
#include "models/ModelError.h"
#include "models/ModelFormat.h"
#include "models/ModelVertices.h"
#include "models/SimplifyModel.h"

#include "console/Concat.h"

namespace trimensa {
namespace {

std::string Counted(std::size_t points, std::size_t lines) {
    return Concat({std::to_string(points), " points and ", std::to_string(lines), " lines"});
}

[[noreturn]] void RefuseTooLarge(const std::string& path, std::size_t points, std::size_t lines,
                                 const std::string& why) {
    throw ModelError{Concat({path, " has ", Counted(points, lines), "; a figure holds at most ",
                             Counted(pointCapacity, lineCapacity), why, ": nothing written"})};
}

Model Read(std::string_view bytes, const std::string& path, const ModelReading& reading) {
    try {
        return reading.format.read(bytes, reading);
    } catch (const ModelError& error) {
        throw ModelError{Concat({path, ": ", error.message})};
    }
}

}  // namespace

ImportedModel ImportModel(std::string_view bytes, const std::string& path,
                          const ImportSettings& settings, const ModelReaders& readers,
                          const std::string& file) {
    const Recognised recognised = RecogniseModel(bytes, path);
    if (!recognised.format) {
        throw ModelError{Concat({path, " is not a model in a format read here (",
                                 ModelFormatNames(), "): ", recognised.what})};
    }
    const bool asNumbered = recognised.format->points == Points::asNumbered;
    Model model = Read(bytes, path, {*recognised.format, file, settings.readerSeconds, readers});
    if (model.vertices.empty())
        throw ModelError{Concat({path, " has no vertex: nothing written"})};
    if (settings.zUp)
        TurnZUpright(model);
    // A format that keeps its numbering of the points (OBJ) has all of them; the others have
    // only the vertices their lines need (and what is refused as too large is counted so).
    ImportedModel imported;
    imported.modelPoints = asNumbered ? model.vertices.size() : DrawnVertexCount(model);
    imported.modelLines = model.lines.size();
    // A model too large is simplified before its flat edges are left out: on the fine triangles
    // of a smooth surface nearly every edge is flat, and what is left would not show its shape.
    const bool simplifiable =
        settings.simplify && !model.faces.empty() && readers.reduceTriangles != nullptr;
    if (!FitsFigure(imported.modelPoints, imported.modelLines) && simplifiable) {
        std::optional<SimplifiedModel> simplified =
            SimplifyToFit(model, settings.flatAngleDegrees, readers.reduceTriangles);
        if (simplified) {
            imported.simplified = simplified->reduced;
            Model& drawn = simplified->model;
            if (settings.extent)
                FitModel(drawn, *settings.extent);
            imported.figure = FigureOfModel(drawn);
            return imported;
        }
    }
    LeaveOutFlatEdges(model, settings.flatAngleDegrees);
    Model drawn = asNumbered ? std::move(model) : KeepDrawnVertices(model);
    if (!FitsFigure(drawn.vertices.size(), drawn.lines.size())) {
        RefuseTooLarge(path, drawn.vertices.size(), drawn.lines.size(),
                       simplifiable ? ", and it cannot be simplified to fit" : "");
    }
    if (settings.extent)
        FitModel(drawn, *settings.extent);
    imported.figure = FigureOfModel(drawn);
    return imported;
}

}  // namespace trimensa
