#include "app/Subcommands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>

#include "app/CommandLineReaders.h"
#include "app/HostFiles.h"
#include "app/OutputName.h"
#include "app/RenderCommand.h"
#include "app/SubcommandArguments.h"
#include "app/Text.h"
#include "console/AsciiCase.h"
#include "console/Concat.h"
#include "console/ExitError.h"
#include "console/Failure.h"
#include "console/Printable.h"
#include "console/TextToNumber.h"
#include "console/png/PngFile.h"
#include "files/FigureFile.h"
#include "files/StrictFigureFile.h"
#include "models/ImportModel.h"
#include "models/ObjModel.h"

namespace trimensa {
namespace {

// A figure file in the strict form, read by the Load command's rules.
Figure LoadFigureFile(const std::string& path, const std::string& role) {
    Figure figure;
    if (const std::optional<std::string> problem =
            ReadStrictFigure(ReadHostFile(path, role, maxFigureBytes), figure))
        throw ExitError{role + ": " + ShownInput(path) + " " + *problem};
    return figure;
}

void ExpectFiles(const Arguments& split, const std::string& role, const std::string& names) {
    if (split.files.size() != 2)
        throw CommandLineMistake(role + " needs " + names +
                                 (split.files.size() > 2 ? ", and nothing more" : ""));
}

// A number for an option of import: the whole value one number, within the bounds.
double ImportNumber(const std::string& option, const std::string& value, double least, double most,
                    const std::string& bounds) {
    const NumberFieldResult number = ReadNumberField(value);
    if (value.find_first_not_of(' ') == std::string::npos || number.error != FieldError::none ||
        !(number.value >= least && number.value <= most))
        throw CommandLineMistake("import: " + option + " takes " + bounds + ", not " +
                                 Quoted(value));
    return number.value;
}

void Import(const std::vector<std::string>& arguments) {
    const std::string role = "import";
    const Arguments split = Split(arguments, role, {"--size", "--flat-angle"},
                                  {"--keep-units", "--z-up", "--no-simplify"});
    ExpectFiles(split, role, "MODEL and FIGURE.FIG");
    const std::string& modelPath = split.files[0];
    const std::string& figurePath = split.files[1];
    ImportSettings settings;
    bool sized = false;
    bool keepUnits = false;
    for (const auto& [option, value] : split.options) {
        if (option == "--size") {
            settings.extent =
                ImportNumber(option, value, 0.001, 10000, "a size from 0.001 to 10000");
            sized = true;
        } else if (option == "--flat-angle") {
            settings.flatAngleDegrees =
                ImportNumber(option, value, 0, 89, "an angle from 0 to 89 degrees");
        } else if (option == "--keep-units") {
            keepUnits = true;
        } else if (option == "--z-up") {
            settings.zUp = true;
        } else if (option == "--no-simplify") {
            settings.simplify = false;
        }
    }
    if (sized && keepUnits)
        throw CommandLineMistake("import: --size and --keep-units do not go together");
    if (keepUnits)
        settings.extent.reset();
    CheckOutputEnding(role, figurePath, ".FIG", "figure");
    CheckNotTheInput(role, modelPath, figurePath);

    // Standard input has no name of its own and no folder for a glTF file's buffers.
    const bool piped = modelPath == standardStream;
    const std::string modelName = piped ? "standard input" : modelPath;
    ImportedModel imported;
    try {
        imported = ImportModel(ReadHostFile(modelPath, role, maxModelBytes), modelName, settings,
                               CommandLineReaders(), piped ? "" : modelPath);
    } catch (const ExitError& error) {
        throw ExitError{role + ": " + error.message};
    }
    WriteHostFileBytes(figurePath, role, FigureFileBytes(imported.figure));
    if (imported.simplified) {
        std::cerr << "trimensa: import: " << Printable(modelName) << ": "
                  << Grouped(imported.modelPoints) << " points, " << Grouped(imported.modelLines)
                  << " lines, simplified to " << imported.figure.pointCount << " points, "
                  << imported.figure.lineCount << " lines\n";
    }
    if (const std::optional<std::string> loadable = LoadableName(figurePath)) {
        std::cerr << "trimensa: import: warning: Load and Directory cannot reach "
                  << Printable(Quoted(figurePath))
                  << ", which is not an 8.3 name; it would need to be " << Quoted(*loadable)
                  << "\n";
    }
}

void Export(const std::vector<std::string>& arguments) {
    const std::string role = "export";
    const Arguments split = Split(arguments, role, {});
    ExpectFiles(split, role, "FIGURE.FIG and MODEL.obj");
    CheckOutputEnding(role, split.files[1], ".obj", "model");
    CheckNotTheInput(role, split.files[0], split.files[1]);
    const Figure figure = LoadFigureFile(split.files[0], role);
    const ObjText obj = WriteObj(figure);
    WriteHostFileBytes(split.files[1], role, obj.text);
    if (obj.linesLeftOut > 0) {
        std::cerr << "trimensa: export: warning: " << obj.linesLeftOut
                  << (obj.linesLeftOut == 1 ? " line names" : " lines name")
                  << " a point outside the figure and " << (obj.linesLeftOut == 1 ? "was" : "were")
                  << " left out\n";
    }
}

}  // namespace

bool IsSubcommand(const std::string& word) {
    return word == "import" || word == "export" || word == "render";
}

void RunSubcommand(const std::vector<std::string>& arguments) {
    const std::string& name = arguments.at(0);
    if (name == "import") {
        Import(arguments);
    } else if (name == "export") {
        Export(arguments);
    } else {
        RenderCommand(arguments);
    }
}

}  // namespace trimensa
