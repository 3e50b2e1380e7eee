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
#include "viewer/Render.h"

namespace trimensa {
namespace {

// A figure file in the strict form, read by the Load command's rules.
Figure LoadFigureFile(const std::string& path, const std::string& role) {
    Figure figure;
    if (const std::optional<std::string> problem =
            ReadStrictFigure(ReadHostFile(path, role, maxFigureBytes), figure))
        throw ExitError{role + ": " + Quoted(path) + " " + *problem};
    return figure;
}

// The file names a subcommand takes, and its options with a value each.
struct Arguments {
    std::vector<std::string> files;
    std::vector<std::pair<std::string, std::string>> options;
};

Arguments Split(const std::vector<std::string>& arguments, const std::string& role,
                const std::vector<std::string>& valueOptions,
                const std::vector<std::string>& flags = {}) {
    Arguments split;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.size() < 2 || argument[0] != '-') {
            split.files.push_back(argument);
            continue;
        }
        if (std::find(flags.begin(), flags.end(), argument) != flags.end()) {
            split.options.emplace_back(argument, "");
            continue;
        }
        if (std::find(valueOptions.begin(), valueOptions.end(), argument) == valueOptions.end())
            throw CommandLineMistake(role + ": unknown option " + Quoted(argument));
        if (i + 1 >= arguments.size())
            throw CommandLineMistake(role + ": " + argument + " needs a value");
        split.options.emplace_back(argument, arguments[++i]);
    }
    return split;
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

    ImportedModel imported;
    try {
        imported = ImportModel(ReadHostFile(modelPath, role, maxModelBytes), modelPath, settings,
                               CommandLineReaders(), modelPath);
    } catch (const ExitError& error) {
        throw ExitError{role + ": " + error.message};
    }
    WriteHostFileBytes(figurePath, role, FigureFileBytes(imported.figure));
    if (imported.simplified) {
        std::cerr << "trimensa: import: " << Printable(modelPath) << ": "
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

// A number as the view's questions take it: the whole answer one number, nothing else.
std::optional<float> TypedNumber(const std::string& text) {
    const NumberFieldResult number = ReadNumberField(text);
    if (text.find_first_not_of(' ') == std::string::npos || number.error != FieldError::none)
        return std::nullopt;
    return static_cast<float>(number.value);
}

std::optional<int> Whole(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

RenderTurn ParseTurn(const std::string& value) {
    const std::string mistake =
        "render: --rotate takes X, Y or Z, a colon and the degrees, not " + Quoted(value);
    if (value.size() < 3 || value[1] != ':')
        throw CommandLineMistake(mistake);
    RenderTurn turn;
    switch (value[0]) {
        case 'X':
        case 'x':
            turn.axis = Axis::x;
            break;
        case 'Y':
        case 'y':
            turn.axis = Axis::y;
            break;
        case 'Z':
        case 'z':
            turn.axis = Axis::z;
            break;
        default:
            throw CommandLineMistake(mistake);
    }
    const std::optional<float> degrees = TypedNumber(value.substr(2));
    if (!degrees)
        throw CommandLineMistake(mistake);
    turn.degrees = *degrees;
    return turn;
}

enum class PictureKind { png, svg };

std::optional<PictureKind> KindOf(const std::string& path) {
    auto endsWith = [&](const char* extension) {
        if (path.size() < 4)
            return false;
        return AsciiLower(std::string_view(path).substr(path.size() - 4)) == extension;
    };
    if (endsWith(".png"))
        return PictureKind::png;
    if (endsWith(".svg"))
        return PictureKind::svg;
    return std::nullopt;
}

void Render(const std::vector<std::string>& arguments) {
    const std::string role = "render";
    const Arguments split =
        Split(arguments, role, {"-o", "--output", "--rotate", "--scale", "--background", "--zoom"});
    if (split.files.size() != 1)
        throw CommandLineMistake(split.files.empty() ? "render needs FIGURE.FIG"
                                                     : "render takes one FIGURE.FIG, not " +
                                                           std::to_string(split.files.size()));
    std::optional<std::string> output;
    std::optional<int> zoom;
    RenderSettings settings;
    for (const auto& [option, value] : split.options) {
        if (option == "-o" || option == "--output") {
            output = value;
        } else if (option == "--rotate") {
            settings.turns.push_back(ParseTurn(value));
        } else if (option == "--scale") {
            // Only the values that F2 reaches: 1 to 20 in steps of 0.5.
            const std::optional<float> scale = TypedNumber(value);
            if (!scale || !(*scale >= 1 && *scale <= 20) || std::floor(*scale * 2) != *scale * 2)
                throw CommandLineMistake("render: --scale takes 1 to 20 in steps of 0.5, not " +
                                         Quoted(value));
            settings.scale = *scale;
        } else if (option == "--background") {
            const std::optional<int> colour = Whole(value);
            if (!colour || *colour < 0 || *colour > 15)
                throw CommandLineMistake("render: --background takes a colour from 0 to 15, not " +
                                         Quoted(value));
            settings.background = *colour;
        } else if (option == "--zoom") {
            zoom = Whole(value);
            if (!zoom || *zoom < 1 || *zoom > 10)
                throw CommandLineMistake("render: --zoom takes a whole number from 1 to 10, not " +
                                         Quoted(value));
        }
    }
    if (!output)
        throw CommandLineMistake("render needs -o PICTURE.png or -o PICTURE.svg");
    const std::optional<PictureKind> kind = KindOf(*output);
    if (!kind)
        throw CommandLineMistake("render: the picture " + Quoted(*output) +
                                 " must end in .png or .svg");
    if (zoom && *kind == PictureKind::svg)
        throw CommandLineMistake(
            "render: --zoom is for PNG pictures; an SVG picture scales freely");
    CheckNotTheInput(role, split.files[0], *output);

    auto console = std::make_unique<Console>();
    auto program = std::make_unique<Program>(*console);
    program->figure = LoadFigureFile(split.files[0], role);
    try {
        RenderView(*program, settings);
    } catch (const ConsoleFailure& failure) {
        throw ExitError{role + ": the figure cannot be drawn: " + failure.what() + " (" +
                        std::to_string(failure.number()) + ")"};
    }
    if (*kind == PictureKind::svg) {
        WriteHostFileBytes(*output, role, SvgPicture(*program));
    } else {
        const std::optional<std::string> png = PngBytes(ZoomedPicture(*console, zoom.value_or(1)));
        if (!png)
            throw ExitError{role + ": the picture cannot be encoded as PNG"};
        WriteHostFileBytes(*output, role, *png);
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
        Render(arguments);
    }
}

}  // namespace trimensa
