#include "models/ImportModel.h"

#include <algorithm>

#include "models/ModelEdges.h"
#include "models/ModelFormat.h"
#include "models/ModelVertices.h"
#include "models/SimplifyModel.h"
#include "text/Concat.h"
#include "text/ExitError.h"

namespace trimensa {
namespace {

std::string Counted(std::size_t points, std::size_t lines) {
    return Concat({std::to_string(points), " points and ", std::to_string(lines), " lines"});
}

// A model that cannot be used: the line that names it ("cloud.ply has ...: nothing written"),
// and what is wrong without its name ("it has ...").
[[noreturn]] void Refuse(const std::string& path, const std::string& has) {
    throw ExitError(Concat({path, " ", has, ": nothing written"}), exitFailed, false, "it " + has);
}

[[noreturn]] void RefuseTooLarge(const std::string& path, std::size_t points, std::size_t lines,
                                 const std::string& why) {
    const std::string sizes = Concat({Counted(points, lines), "; a figure holds at most ",
                                      Counted(pointCapacity, lineCapacity), why});
    throw ExitError(Concat({path, " has ", sizes, ": nothing written"}), exitFailed, false,
                    Concat({"it has ", sizes}));
}

// The twelve edges of the box around the vertices.
Model BoxOf(const std::vector<Vertex>& vertices) {
    Vertex least = vertices.front(), most = vertices.front();
    for (const Vertex& v : vertices) {
        for (int k = 0; k < 3; ++k) {
            least[k] = std::min(least[k], v[k]);
            most[k] = std::max(most[k], v[k]);
        }
    }
    Model box;
    for (int corner = 0; corner < 8; ++corner) {
        box.vertices.push_back({corner & 1 ? most[0] : least[0], corner & 2 ? most[1] : least[1],
                                corner & 4 ? most[2] : least[2]});
    }
    for (int corner = 0; corner < 8; ++corner) {
        for (const int bit : {1, 2, 4}) {
            if ((corner & bit) == 0)
                box.addLine(corner + 1, (corner | bit) + 1, false);
        }
    }
    return box;
}

struct ReadModel {
    Model model;
    const ModelFormat* format = nullptr;
};

ReadModel Read(std::string_view bytes, const std::string& path, const ImportSettings& settings,
               const ModelReaders& readers, const std::string& file) {
    const Recognised recognised = RecogniseModel(bytes, path);
    if (!recognised.format) {
        const std::string notRead =
            Concat({"not a model in a format read here (", ModelFormatNames(), "): "});
        throw ExitError(Concat({path, " is ", notRead, recognised.what}), exitFailed, false,
                        notRead + recognised.what);
    }
    try {
        return {recognised.format->read(
                    bytes, {*recognised.format, file, settings.readerSeconds, readers}),
                recognised.format};
    } catch (const ExitError& error) {
        throw ExitError(Concat({path, ": ", error.message}), exitFailed, false, error.message);
    }
}

ImportedModel MakeFigure(ReadModel read, const std::string& path, const ImportSettings& settings,
                         const ModelReaders& readers) {
    Model& model = read.model;
    const ModelFormat& format = *read.format;
    // The readers but OBJ's (which takes them as it reads, in the file's order) give faces; their
    // edges are taken here, once the file's bytes may have been let go.
    if (format.points == Points::drawn)
        AddFaceEdges(model);
    if (model.vertices.empty())
        Refuse(path, "has no vertex");
    // A point cloud, or faces without an edge (every corner the same): nothing a line shows.
    if (model.lines.empty()) {
        Refuse(path, Concat({"has ", std::to_string(model.vertices.size()),
                             model.vertices.size() == 1 ? " point" : " points",
                             " and no face or line to draw"}));
    }
    ImportedModel imported;
    const UpAxis up = settings.up.value_or(model.statedUp.value_or(format.up));
    imported.orientation = Concat({AxisName(up), " up (",
                                   settings.up      ? "as asked"
                                   : model.statedUp ? "as the file says"
                                                    : format.name,
                                   ")"});
    TurnToView(model, up);
    // A format that keeps its numbering of the points (OBJ) has all of them; the others have
    // only the vertices their lines need (and what is refused as too large is counted so).
    const bool asNumbered = format.points == Points::asNumbered;
    imported.modelPoints = asNumbered ? model.vertices.size() : DrawnVertexCount(model);
    imported.modelLines = model.lines.size();
    // A model too large is simplified before its flat edges are left out: on the fine triangles
    // of a smooth surface nearly every edge is flat, and what is left would not show its shape.
    const bool simplifiable =
        settings.simplify && !model.faces.empty() && readers.reduceTriangles != nullptr;
    Model drawn;
    if (settings.keepDetail) {
        LeaveOutFlatEdges(model, settings.flatAngleDegrees);
        imported.surface = model;
        drawn = asNumbered ? std::move(model) : KeepDrawnVertices(std::move(model));
        drawn.faces.clear();
        // A smooth surface may have no edge a person sees but its outline, which a drawing with
        // its hidden lines out finds: its box stands for it too.
        if (!FitsFigure(drawn.vertices.size(), drawn.lines.size()) ||
            (drawn.lines.empty() && !imported.surface.faces.empty())) {
            drawn = BoxOf(imported.surface.vertices);
            imported.figureIsBox = true;
        }
    } else if (!FitsFigure(imported.modelPoints, imported.modelLines) && simplifiable) {
        // The simplifier takes the model itself, so that it is not in memory twice.
        std::optional<SimplifiedModel> simplified =
            SimplifyToFit(std::move(model), settings.flatAngleDegrees, readers.reduceTriangles);
        if (!simplified) {
            RefuseTooLarge(path, imported.modelPoints, imported.modelLines,
                           ", and it cannot be simplified to fit");
        }
        imported.simplified = simplified->reduced;
        drawn = std::move(simplified->model);
        if (settings.keepSurface)
            imported.surface = std::move(simplified->surface);
    } else {
        LeaveOutFlatEdges(model, settings.flatAngleDegrees);
        if (settings.keepSurface) {
            imported.surface.vertices = model.vertices;
            imported.surface.faces = model.faces;
        }
        drawn = asNumbered ? std::move(model) : KeepDrawnVertices(std::move(model));
        drawn.faces.clear();
    }
    if (!FitsFigure(drawn.vertices.size(), drawn.lines.size()))
        RefuseTooLarge(path, drawn.vertices.size(), drawn.lines.size(), "");
    if (drawn.lines.empty())
        Refuse(path, "has no edge left to draw");
    if (settings.extent)
        FitModel(drawn, *settings.extent, &imported.surface);
    imported.figure = FigureOfModel(drawn);
    return imported;
}

}  // namespace

ImportedModel ImportModel(std::string_view bytes, const std::string& path,
                          const ImportSettings& settings, const ModelReaders& readers,
                          const std::string& file) {
    return MakeFigure(Read(bytes, path, settings, readers, file), path, settings, readers);
}

ImportedModel ImportModel(std::string&& bytes, const std::string& path,
                          const ImportSettings& settings, const ModelReaders& readers,
                          const std::string& file) {
    // The bytes are let go before the model is made a figure (assigning an empty string would
    // keep their buffer): a large model's simplification is the import's peak.
    ReadModel read;
    {
        const std::string held = std::move(bytes);
        read = Read(held, path, settings, readers, file);
    }
    return MakeFigure(std::move(read), path, settings, readers);
}

std::string ImportReport(const ImportedModel& imported) {
    const Figure& figure = imported.figure;
    const std::string counts = Concat({std::to_string(figure.pointCount), " points, ",
                                       std::to_string(figure.lineCount), " lines"});
    if (!imported.simplified)
        return Concat({imported.orientation, ", ", counts});
    return Concat({imported.orientation, ", ", Grouped(imported.modelPoints), " points, ",
                   Grouped(imported.modelLines), " lines, simplified to ", counts});
}

}  // namespace trimensa
