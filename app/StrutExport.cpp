/*
 * Writes a figure's lines as a solid model of struts and nodes, in STL or 3MF. StrutExport first
 * checks the command line and whether the output may be replaced, then loads the figure, works out
 * its scale, builds the mesh and refuses struts too thick for the shortest line. The model is
 * written only after all these checks, so a refusal leaves an earlier file as it was. Messages go
 * to standard error, because standard output may carry the model itself.
 */
#include "app/StrutExport.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/FigureInput.h"
#include "app/FigureScale.h"
#include "app/HostFiles.h"
#include "app/SubcommandArguments.h"
#include "app/Text.h"
#include "figure/FigureMeasure.h"
#include "files/OutputName.h"
#include "models/StrutModel.h"
#include "text/AsciiCase.h"
#include "text/Concat.h"
#include "text/ExitError.h"
#include "text/NumberForm.h"
#include "text/TextToNumber.h"

namespace trimensa {
namespace {

const std::string role = "export";

// A value of blanks alone is refused here, whatever ReadNumberField makes of it. The comparisons
// are written with a negation so that a value that is not a number fails them too; 100000 itself
// is still accepted.
double Diameter(const std::string& option, const std::string& value) {
    const NumberFieldResult number = ReadNumberField(value);
    if (value.find_first_not_of(' ') == std::string::npos || number.error != FieldError::none ||
        !(number.value > 0) || !(number.value <= 100000))
        throw CommandLineMistake(
            Concat({role, ": ", option, " takes a diameter above 0, not ", Quoted(value)}));
    return number.value;
}

// For messages only: the value is narrowed to float and one leading blank from NumberText is
// dropped, so that it sits well in a sentence. The mesh is built from the double.
std::string Shown(double value) {
    std::string text = NumberText(static_cast<float>(value));
    if (text.starts_with(' '))
        text.erase(0, 1);
    return text;
}

std::string Listed(const std::vector<int>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text += (i == 0 ? "" : ", ") + std::to_string(numbers[i]);
    return text;
}

// What was left out, in one line; empty when nothing was.
std::string LeftOut(const StrutMesh& mesh) {
    std::vector<std::string> parts;
    auto part = [&](const std::vector<int>& numbers, const char* one, const char* many) {
        if (!numbers.empty())
            parts.push_back((numbers.size() == 1 ? one : many) + Listed(numbers));
    };
    part(mesh.unusedPoints, "point used by no line ", "points used by no line ");
    part(mesh.zeroLines, "line of no length ", "lines of no length ");
    part(mesh.repeatedLines, "line joining two points joined already ",
         "lines joining two points joined already ");
    part(mesh.linesOutside, "line naming a point outside the figure ",
         "lines naming a point outside the figure ");
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : "; ") + parts[i];
    return text;
}

// A model at the output's name that is no earlier export of struts (a model made elsewhere, most
// likely the one the figure was imported from) is refused, with the import that was likely
// meant.
void CheckModelMayBeReplaced(const std::string& modelPath, const std::string& figurePath,
                             bool threeMf) {
    std::error_code error;
    // With nothing at that name there is nothing to protect, and something like a device holds no
    // model to lose.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(modelPath, error)))
        return;
    std::string bytes;
    try {
        bytes = ReadHostFile(modelPath, role, maxModelBytes);
    } catch (const ExitError&) {
        return;  // the write says why it cannot be written
    }
    // An empty file has nothing to lose and may be replaced. An STL export must begin with
    // strutsMaker, while in a 3MF it may stand anywhere in the bytes. The search is in the raw
    // file, so an export that no longer carried this text readably would be refused the next time
    // it is written over.
    const bool ours = bytes.empty() || (threeMf ? bytes.find(strutsMaker) != std::string::npos
                                                : bytes.starts_with(strutsMaker));
    if (!ours)
        throw ExitError{Concat({role, ": ", Quoted(modelPath),
                                " holds a model that is no export of struts; did you mean: "
                                "trimensa import ",
                                modelPath, " ", figurePath, "? (--force replaces it)"})};
}

}  // namespace

// The subcommand's name in front is skipped, so arguments must not be empty.
bool AsksForStruts(const std::vector<std::string>& arguments) {
    return std::find(arguments.begin() + 1, arguments.end(), "--struts") != arguments.end();
}

void StrutExport(const std::vector<std::string>& arguments) {
    // Split has to be told which options take a value and which stand alone; an option added to
    // the loop below must be added to one of these lists too.
    std::vector<std::string> values = FigureScaleValueOptions();
    values.insert(values.end(), {"--struts", "--node", "--segments"});
    std::vector<std::string> flags = FigureScaleFlags();
    flags.push_back("--force");
    const Arguments split = Split(arguments, role, values, flags);
    if (split.files.size() != 2)
        throw CommandLineMistake(role + " --struts needs FIGURE.FIG and MODEL.stl (or .3mf)" +
                                 (split.files.size() > 2 ? ", and nothing more" : ""));
    const std::string& figurePath = split.files[0];
    const std::string& modelPath = split.files[1];
    const std::string ending = AsciiLower(modelPath);
    // False for standard output as well, which has no ending to go by and so gets STL.
    const bool threeMf = ending.ends_with(".3mf");
    if (!threeMf && !ending.ends_with(".stl") && modelPath != standardStream)
        throw CommandLineMistake(role + ": struts are written as STL or 3MF: the model " +
                                 Quoted(modelPath) + " must end in .stl or .3mf");
    CheckNotTheInput(role, figurePath, modelPath);
    // A model's bytes would only scramble a terminal.
    if (modelPath == standardStream && ::isatty(STDOUT_FILENO))
        throw CommandLineMistake(
            "export: standard output is a terminal: send the struts to a file or a pipe");
    const bool force = std::any_of(split.options.begin(), split.options.end(),
                                   [](const auto& option) { return option.first == "--force"; });
    // Standard output replaces no file, so only a named model is checked.
    if (!force && modelPath != standardStream)
        CheckModelMayBeReplaced(modelPath, figurePath, threeMf);
    StrutSettings settings;
    // Kept apart from the settings because --node may come before --struts, and its default
    // depends on the strut's diameter.
    std::optional<double> node;
    // Options not named here, --force and those for the scale, pass through untouched;
    // FigureScaleOf reads the latter from split itself.
    for (const auto& [option, value] : split.options) {
        if (option == "--struts") {
            settings.strutDiameter = Diameter(option, value);
        } else if (option == "--node") {
            node = Diameter(option, value);
        } else if (option == "--segments") {
            int segments = 0;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), segments);
            // The whole value must be digits, so "12.5" is refused at its point; 3 and 256 are
            // both accepted.
            if (error != std::errc() || end != value.data() + value.size() || segments < 3 ||
                segments > 256)
                throw CommandLineMistake(role +
                                         ": --segments takes a whole number from 3 to "
                                         "256, not " +
                                         Quoted(value));
            settings.segments = segments;
        }
    }
    // Without --node a node is half as thick again as a strut: struts of 2 get nodes of 3.
    settings.nodeDiameter = node.value_or(1.5 * settings.strutDiameter);
    const Figure figure = LoadFigureFile(figurePath, role);
    const FigureScale scale = FigureScaleOf(split, role, figure);
    // Must be set before the mesh is built, since StrutsOfFigure gets the scale through the
    // settings.
    settings.perUnit = scale.perUnit;
    const StrutMesh mesh = StrutsOfFigure(figure, settings);
    // Comes before the thickness check, where a figure without any length would leave
    // shortestLength at 0 and be blamed on the struts.
    if (mesh.struts == 0)
        throw ExitError{role + ": " + ShownInput(figurePath) +
                        " has no line of any length: there is nothing to print"};
    // The shortest strut, which a strut as thick as it would swallow.
    int shortest = 0;
    double shortestLength = 0;
    // Lines are numbered from 1, and 0 in shortest means none found yet. LineInFigure is asked
    // before LineLength, so a line naming a point outside the figure counts as length 0 and is
    // passed over. Among equally short lines the lowest number is reported.
    for (int line = 1; line <= std::min(figure.lineCount, lineCapacity); ++line) {
        // The length is scaled to the unit the diameters are given in: 40 in the figure at 0.5 per
        // unit is 20.
        const double length =
            LineInFigure(figure, line) ? LineLength(figure, line) * scale.perUnit : 0;
        if (length > 0 && (shortest == 0 || length < shortestLength)) {
            shortest = line;
            shortestLength = length;
        }
    }
    // Equal is already too thick: with a shortest line of 5, struts of 5 are refused and struts of
    // 4.9 go through. The node's diameter is not compared.
    if (settings.strutDiameter >= shortestLength)
        throw ExitError{Concat({role, ": struts ", Shown(settings.strutDiameter), " ", scale.unit(),
                                " across are too thick for line ", std::to_string(shortest), ", ",
                                Shown(shortestLength), " ", scale.unit(),
                                " long: give --struts under its length"})};
    WriteHostFileBytes(modelPath, role, threeMf ? ThreeMfBytes(mesh) : StlBytes(mesh));
    std::cerr << "trimensa: export: " << mesh.struts
              << (mesh.struts == 1 ? " strut, " : " struts, ") << mesh.nodes
              << (mesh.nodes == 1 ? " node, " : " nodes, ") << Grouped(mesh.triangles.size())
              << " triangles, in " << scale.unit() << "\n";
    // Said after the model is written, as a note and not an error: the export still succeeds
    // without these points and lines.
    if (const std::string left = LeftOut(mesh); !left.empty())
        std::cerr << "trimensa: export: left out: " << left << "\n";
}

}  // namespace trimensa
