#include "app/MeasureCommand.h"

#include <iostream>
#include <optional>

#include "app/FigureInput.h"
#include "app/FigureScale.h"
#include "app/SubcommandArguments.h"
#include "figure/MeasureLines.h"
#include "text/ExitError.h"

namespace trimensa {
namespace {

const std::string role = "measure";

}  // namespace

void MeasureCommand(const std::vector<std::string>& arguments) {
    std::vector<std::string> values = FigureScaleValueOptions();
    values.push_back("--line");
    std::vector<std::string> flags = FigureScaleFlags();
    flags.push_back("--all");
    const Arguments split = Split(arguments, role, values, flags);
    std::optional<std::string> line;
    bool all = false;
    for (const auto& [option, value] : split.options) {
        if (option == "--line") {
            if (line)
                throw CommandLineMistake(role + ": --line takes one line; measure again for more");
            line = value;
        } else if (option == "--all") {
            all = true;
        }
    }
    if (split.files.empty())
        throw CommandLineMistake(role +
                                 " needs FIGURE.FIG and what to measure: P Q, P Q R, "
                                 "--line N or --all");
    const std::size_t numbers = split.files.size() - 1;
    if ((line || all) && numbers > 0)
        throw CommandLineMistake(role +
                                 ": point numbers, --line and --all are each a measure "
                                 "of their own: give one");
    if (line && all)
        throw CommandLineMistake(role +
                                 ": --line and --all are each a measure of their own: "
                                 "give one");
    if (!line && !all && numbers != 2 && numbers != 3)
        throw CommandLineMistake(role +
                                 " takes FIGURE.FIG and two point numbers (a distance) "
                                 "or three (the angle at the middle one), --line N or "
                                 "--all");
    const Figure figure = LoadFigureFile(split.files[0], role);
    const FigureScale scale = FigureScaleOf(split, role, figure);
    MeasureAsked asked;
    if (all) {
        asked.kind = MeasureAsked::Kind::all;
    } else if (line) {
        asked.kind = MeasureAsked::Kind::line;
        asked.numbers = {*line};
    } else {
        asked.numbers.assign(split.files.begin() + 1, split.files.end());
    }
    std::cout << MeasureLines(figure, asked, scale);
}

}  // namespace trimensa
