#include "models/ImportModel.h"

#include "console/Concat.h"
#include "console/ExitError.h"
#include "models/ModelEdges.h"
#include "models/ModelFormat.h"
#include "models/ModelVertices.h"
#include "models/SimplifyModel.h"

namespace trimensa {
namespace {

std::string Counted(std::size_t points, std::size_t lines) {
    return Concat({std::to_string(points), " points and ", std::to_string(lines), " lines"});
}

// A model that cannot be used: the line that names it, and what is wrong without its name.
[[noreturn]] void Refuse(std::string message, std::string reason) {
    throw ExitError(std::move(message), exitFailed, false, std::move(reason));
}

[[noreturn]] void RefuseTooLarge(const std::string& path, std::size_t points, std::size_t lines,
                                 const std::string& why) {
    const std::string sizes = Concat({Counted(points, lines), "; a figure holds at most ",
                                      Counted(pointCapacity, lineCapacity), why});
    Refuse(Concat({path, " has ", sizes, ": nothing written"}), Concat({"it has ", sizes}));
}

Model Read(std::string_view bytes, const std::string& path, const ModelReading& reading) {
    try {
        return reading.format.read(bytes, reading);
    } catch (const ExitError& error) {
        Refuse(Concat({path, ": ", error.message}), error.message);
    }
}

}  // namespace

ImportedModel ImportModel(std::string_view bytes, const std::string& path,
                          const ImportSettings& settings, const ModelReaders& readers,
                          const std::string& file) {
    const Recognised recognised = RecogniseModel(bytes, path);
    if (!recognised.format) {
        const std::string notRead =
            Concat({"not a model in a format read here (", ModelFormatNames(), "): "});
        Refuse(Concat({path, " is ", notRead, recognised.what}), notRead + recognised.what);
    }
    const bool asNumbered = recognised.format->points == Points::asNumbered;
    Model model = Read(bytes, path, {*recognised.format, file, settings.readerSeconds, readers});
    if (model.vertices.empty())
        Refuse(Concat({path, " has no vertex: nothing written"}), "it has no vertex");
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
            if (settings.keepSurface)
                imported.surface = std::move(simplified->surface);
            if (settings.extent)
                FitModel(drawn, *settings.extent, &imported.surface);
            imported.figure = FigureOfModel(drawn);
            return imported;
        }
    }
    LeaveOutFlatEdges(model, settings.flatAngleDegrees);
    if (settings.keepSurface) {
        imported.surface.vertices = model.vertices;
        imported.surface.faces = model.faces;
    }
    Model drawn = asNumbered ? std::move(model) : KeepDrawnVertices(model);
    if (!FitsFigure(drawn.vertices.size(), drawn.lines.size())) {
        RefuseTooLarge(path, drawn.vertices.size(), drawn.lines.size(),
                       simplifiable ? ", and it cannot be simplified to fit" : "");
    }
    if (settings.extent)
        FitModel(drawn, *settings.extent, &imported.surface);
    imported.figure = FigureOfModel(drawn);
    return imported;
}

}  // namespace trimensa
