/*
 * Turns the bytes of a model file into a figure, or throws a ModelError that names the path. The
 * format is recognised from the bytes and the path, the matching reader builds a Model, flat edges
 * are left out, and the result is measured against what a figure holds. A model that is too large
 * is simplified if the settings allow it and it has faces. Scaling and the conversion to a Figure
 * come last, on whichever model was chosen.
 */
#include "app/ImportModel.h"

#include "app/AssimpModel.h"
#include "app/ModelEdges.h"
#include "app/ModelError.h"
#include "app/ModelFormat.h"
#include "app/ModelVertices.h"
#include "app/ObjModel.h"
#include "app/SimplifyModel.h"
#include "app/Text.h"

namespace trimensa {
namespace {

std::string Counted(std::size_t points, std::size_t lines) {
    return Concat({std::to_string(points), " points and ", std::to_string(lines), " lines"});
}

[[noreturn]] void RefuseTooLarge(const std::string& path, std::size_t points, std::size_t lines,
                                 const std::string& why) {
    // `why` follows the capacity directly, so a reason passed in brings its own comma and space.
    throw ModelError{Concat({path, " has ", Counted(points, lines), "; a figure holds at most ",
                             Counted(pointCapacity, lineCapacity), why, ": nothing written"})};
}

// Errors of both readers leave here as a ModelError with the path in front, an OBJ one with its
// line number as well. `filePath` and `seconds` matter only to the formats other than OBJ.
Model Read(std::string_view bytes, const std::string& path, ModelFormat format,
           const std::string& filePath, unsigned int seconds) {
    if (format == ModelFormat::obj) {
        try {
            return ReadObj(bytes);
        } catch (const ObjError& error) {
            throw ModelError{
                Concat({path, ": line ", std::to_string(error.line), ": ", error.message})};
        }
    }
    try {
        return ReadWithAssimp(bytes, format, filePath, seconds);
    } catch (const ModelError& error) {
        throw ModelError{Concat({path, ": ", error.message})};
    }
}

}  // namespace

ImportedModel ImportModel(std::string_view bytes, const std::string& path,
                          const ImportSettings& settings, const std::string& file) {
    const Recognised recognised = RecogniseModel(bytes, path);
    if (!recognised.format) {
        throw ModelError{Concat({path, " is not a model in a format read here (",
                                 ModelFormatNames(), "): ", recognised.what})};
    }
    const bool obj = *recognised.format == ModelFormat::obj;
    Model model = Read(bytes, path, *recognised.format, file, settings.readerSeconds);
    if (model.vertices.empty())
        throw ModelError{Concat({path, " has no vertex: nothing written"})};
    if (settings.zUp)
        TurnZUpright(model);
    LeaveOutFlatEdges(model, settings.flatAngleDegrees);
    // An OBJ model keeps its own numbering of the points; the other formats have only the
    // vertices their lines need.
    Model drawn = obj ? model : KeepDrawnVertices(model);
    ImportedModel imported;
    // Counted before any simplifying, so the caller is told what the model needed even when the
    // figure ends up smaller.
    imported.modelPoints = drawn.vertices.size();
    imported.modelLines = drawn.lines.size();
    if (!FitsFigure(imported.modelPoints, imported.modelLines)) {
        if (!settings.simplify || model.faces.empty())
            RefuseTooLarge(path, imported.modelPoints, imported.modelLines, "");
        // Starts from `model`, not from `drawn`, which may already have lost vertices.
        // RefuseTooLarge never returns, so the dereference below is reached only with a value.
        std::optional<Model> simplified = SimplifyToFit(model, settings.flatAngleDegrees);
        if (!simplified)
            RefuseTooLarge(path, imported.modelPoints, imported.modelLines,
                           ", and it cannot be simplified to fit");
        drawn = std::move(*simplified);
        imported.simplified = true;
    }
    // Scaled after simplifying, so the extent is applied to the vertices that go into the figure;
    // without an extent the coordinates stay as they are.
    if (settings.extent)
        FitModel(drawn, *settings.extent);
    imported.figure = FigureOfModel(drawn);
    return imported;
}

}  // namespace trimensa
