#include "app/Subcommands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>

#include "app/CommandLineReaders.h"
#include "app/FigureInput.h"
#include "app/HostFiles.h"
#include "app/MeasureCommand.h"
#include "app/ModelOptions.h"
#include "app/RenderCommand.h"
#include "app/StrutExport.h"
#include "app/SubcommandArguments.h"
#include "app/Text.h"
#include "files/FigureFile.h"
#include "files/OutputName.h"
#include "files/StrictFigureFile.h"
#include "models/ImportModel.h"
#include "models/ModelFormat.h"
#include "models/ObjModel.h"
#include "pictures/png/PngFile.h"
#include "text/AsciiCase.h"
#include "text/Concat.h"
#include "text/ExitError.h"
#include "text/Failure.h"
#include "text/Printable.h"

namespace trimensa {
namespace {

void ExpectFiles(const Arguments& split, const std::string& role, const std::string& names) {
    if (split.files.size() != 2)
        throw CommandLineMistake(role + " needs " + names +
                                 (split.files.size() > 2 ? ", and nothing more" : ""));
}

// What stands at an output's name that is no output of ours: nothing when there is nothing
// there, it cannot be read (the write then says why), or it is ours to replace.
std::optional<std::string> ExistingBytes(const std::string& path, std::size_t limit) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)))
        return std::nullopt;
    try {
        return ReadHostFile(path, "", limit);
    } catch (const ExitError&) {
        return std::nullopt;
    }
}

// An existing figure file is an earlier import's to replace; anything else at that name (a
// model, notes) is refused unless --force, with the likely mistake named.
void CheckFigureMayBeReplaced(const std::string& role, const std::string& figurePath) {
    const std::optional<std::string> existing = ExistingBytes(figurePath, maxFigureBytes + 1);
    Figure figure;
    if (!existing || !ReadStrictFigure(*existing, figure))
        return;
    const Recognised recognised = RecogniseModel(*existing, figurePath);
    const std::string name = Quoted(figurePath);
    if (recognised.format) {
        throw ExitError{Concat({role, ": ", name, " holds a model (", recognised.format->name,
                                "), not a figure; did you mean: trimensa import ", figurePath,
                                " NEW.FIG? (--force replaces it)"})};
    }
    throw ExitError{Concat({role, ": ", name,
                            " is not a figure file and would be lost: give another name, or "
                            "--force to replace it"})};
}

void Import(const std::vector<std::string>& arguments) {
    const std::string role = "import";
    std::vector<std::string> flags = ModelFlags();
    flags.push_back("--force");
    const Arguments split = Split(arguments, role, ModelValueOptions("--size"), flags);
    ExpectFiles(split, role, "MODEL and FIGURE.FIG");
    const std::string& modelPath = split.files[0];
    const std::string& figurePath = split.files[1];
    const ImportSettings settings = ReadModelOptions(split, role, "--size").settings;
    const bool force = std::any_of(split.options.begin(), split.options.end(),
                                   [](const auto& option) { return option.first == "--force"; });
    CheckOutputEnding(role, figurePath, ".FIG", "figure");
    CheckNotTheInput(role, modelPath, figurePath);
    if (!force)
        CheckFigureMayBeReplaced(role, figurePath);

    // Standard input has no name of its own and no folder for a glTF file's buffers.
    const bool piped = modelPath == standardStream;
    const std::string modelName = piped ? "standard input" : modelPath;
    // Read before the import, whose errors are named with the import's role here: the read's
    // are already.
    std::string bytes = ReadHostFile(modelPath, role, maxModelBytes);
    ImportedModel imported;
    try {
        imported = ImportModel(std::move(bytes), modelName, settings, CommandLineReaders(),
                               piped ? "" : modelPath);
    } catch (const ExitError& error) {
        throw ExitError{role + ": " + error.message};
    }
    WriteHostFileBytes(figurePath, role, FigureFileBytes(imported.figure));
    std::cerr << "trimensa: import: " << Printable(modelName) << ": " << ImportReport(imported)
              << "\n";
    if (const std::optional<std::string> loadable = LoadableName(figurePath)) {
        std::cerr << "trimensa: import: warning: Load and Directory cannot reach "
                  << Printable(Quoted(figurePath))
                  << ", which is not an 8.3 name; it would need to be " << Quoted(*loadable)
                  << "\n";
    }
}

// Whether an OBJ text has a face: a model made elsewhere, not an export of a figure (which
// holds points and lines only).
bool HasFaces(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        if (line.starts_with("\xEF\xBB\xBF"))
            line.remove_prefix(3);
        if (line.starts_with("f ") || line.starts_with("f\t"))
            return true;
        start = end + 1;
    }
    return false;
}

void Export(const std::vector<std::string>& arguments) {
    const std::string role = "export";
    const Arguments split = Split(arguments, role, {}, {"--force"});
    ExpectFiles(split, role, "FIGURE.FIG and MODEL.obj");
    const std::string& figurePath = split.files[0];
    const std::string& modelPath = split.files[1];
    CheckOutputEnding(role, modelPath, ".obj", "model");
    CheckNotTheInput(role, figurePath, modelPath);
    if (split.options.empty()) {
        // An export writes points and lines only; a model with faces is no earlier export of
        // ours, and most likely the input of an import written the wrong way round.
        const std::optional<std::string> existing = ExistingBytes(modelPath, maxModelBytes);
        if (existing && HasFaces(*existing)) {
            throw ExitError{Concat({role, ": ", modelPath,
                                    " holds a model with faces; did you mean: trimensa import ",
                                    modelPath, " ", figurePath, "? (--force replaces it)"})};
        }
    }
    const Figure figure = LoadFigureFile(figurePath, role);
    const ObjText obj = WriteObj(figure);
    WriteHostFileBytes(modelPath, role, obj.text);
    if (obj.linesLeftOut > 0) {
        std::cerr << "trimensa: export: warning: " << obj.linesLeftOut
                  << (obj.linesLeftOut == 1 ? " line names" : " lines name")
                  << " a point outside the figure and " << (obj.linesLeftOut == 1 ? "was" : "were")
                  << " left out\n";
    }
}

}  // namespace

bool IsSubcommand(const std::string& word) {
    return word == "import" || word == "export" || word == "render" || word == "measure";
}

void RunSubcommand(const std::vector<std::string>& arguments) {
    const std::string& name = arguments.at(0);
    if (name == "import") {
        Import(arguments);
    } else if (name == "export" && AsksForStruts(arguments)) {
        StrutExport(arguments);
    } else if (name == "export") {
        Export(arguments);
    } else if (name == "measure") {
        MeasureCommand(arguments);
    } else {
        RenderCommand(arguments);
    }
}

}  // namespace trimensa
