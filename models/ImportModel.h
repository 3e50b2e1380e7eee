#pragma once
// A model file made into a figure: read in its format, turned upright with its front to the
// eye, its seen edges taken, simplified when it is too large, and fitted to the view. The
// command line and the page both import through it, each with the readers it has.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "models/FitModel.h"
#include "models/ModelReaders.h"
#include "program/Figure.h"

namespace trimensa {

struct ImportSettings {
    std::optional<double> extent = fittedExtent;  // nothing: the model's own coordinates
    std::optional<UpAxis> up;                     // nothing: as the file says or its format is
    double flatAngleDegrees = 1;
    bool simplify = true;
    unsigned int readerSeconds = 60;  // for the other formats' reader, then the file is refused
    bool keepSurface = false;         // fill ImportedModel::surface
    // Fill ImportedModel::surface with the whole model, never simplified, and its seen edges
    // as its lines, for drawings at the model's own detail; the figure then only stands for it
    // in the view (its box, when the model is too large for a figure).
    bool keepDetail = false;
};

struct ImportedModel {
    Figure figure;
    // The points and lines of the model as it was read: before it was simplified, and before
    // the edges between flat faces were left out.
    std::size_t modelPoints = 0;
    std::size_t modelLines = 0;
    bool simplified = false;
    // With ImportSettings::keepSurface: the faces the figure's lines came from (simplified with
    // it), in the figure's coordinates, as vertices and polygons without lines; for drawings
    // with the lines hidden behind the faces left out.
    Model surface;
    // With ImportSettings::keepDetail the figure is the model's box, standing in for a model
    // too large for a figure.
    bool figureIsBox = false;
    // The up axis taken and why, for the line that reports the import: "z up (STL)",
    // "z up (as the file says)", "x up (as asked)".
    std::string orientation;
};

// The figure of the model in `bytes`, named `name` in messages (which start with it); its ending
// chooses the format where the content does not. The formats and the simplifier that `readers`
// lacks are refused. `file`, when given, is the file the bytes came from: the separate files a
// glTF model names are found in its folder (and none outside it). Throws ExitError.
ImportedModel ImportModel(std::string_view bytes, const std::string& name,
                          const ImportSettings& settings, const ModelReaders& readers,
                          const std::string& file = "");

// The same, the bytes let go as soon as they are read, so that a large model's file and its
// simplification are not in memory at once.
ImportedModel ImportModel(std::string&& bytes, const std::string& name,
                          const ImportSettings& settings, const ModelReaders& readers,
                          const std::string& file = "");

// The line that reports an import: "y up (OBJ), 8 points, 12 lines", or with the model's counts
// before it was simplified ("z up (STL), 3 200 points, 9 600 lines, simplified to 312 points,
// 748 lines").
std::string ImportReport(const ImportedModel& imported);

}  // namespace trimensa
