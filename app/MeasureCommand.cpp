/*
 * Measures a figure read from a file and prints the result on standard output. MeasureCommand
 * settles which one measure is asked for before it loads the figure, then works out the scale,
 * which may depend on the figure's extent. The numbers typed are checked against the figure by
 * PointNumber and LineNumber before any geometry uses them. Lengths and coordinates are multiplied
 * by the scale just before they are shown; an angle is not. A failure leaves as an exception.
 */
#include "app/MeasureCommand.h"

#include <charconv>
#include <iostream>
#include <optional>

#include "app/FigureInput.h"
#include "app/FigureScale.h"
#include "app/SubcommandArguments.h"
#include "figure/FigureMeasure.h"
#include "text/Concat.h"
#include "text/ExitError.h"
#include "text/NumberForm.h"

namespace trimensa {
namespace {

const std::string role = "measure";

// A number in the listings' form, without the blank that stands for a plus sign.
std::string Shown(double value) {
    // The value arrives already scaled, as a double, and is narrowed to float only here, so the
    // scaling itself loses nothing to the shorter type.
    std::string text = NumberText(static_cast<float>(value));
    if (text.starts_with(' '))
        text.erase(0, 1);
    return text;
}

// The whole text must be one decimal integer that fits an int. "12x" stops before the end and
// gives nothing, as do an empty text, a leading blank or plus sign, and a number too large. "-3"
// is accepted here, so callers must check the range.
std::optional<int> Whole(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Tells two mistakes apart: text that is no integer ends with exitMisused, while an integer the
// figure has no point for ends with ExitError's default status. What it returns may be used as a
// point of this figure without another check.
int PointNumber(const Figure& figure, const std::string& text) {
    const std::optional<int> point = Whole(text);
    if (!point)
        throw ExitError{role + ": " + Quoted(text) + " is not a point number", exitMisused};
    if (!PointInFigure(figure, *point))
        throw ExitError{
            Concat({role, ": there is no point ", text, ": the figure has ",
                    figure.pointCount == 0 ? std::string("no points")
                                           : "points 1 to " + std::to_string(figure.pointCount)})};
    return *point;
}

// The line number indexes the arrays directly, with no check, so it must already be known to lie
// from 1 to lineCount. The end points may still lie outside the figure, since they are only
// printed.
std::string LineEnds(const Figure& figure, int line) {
    return Concat({"line ", std::to_string(line), " from point ",
                   std::to_string(figure.lines.fromPoint[line]), " to point ",
                   std::to_string(figure.lines.toPoint[line])});
}

int LineNumber(const Figure& figure, const std::string& text) {
    const std::optional<int> line = Whole(text);
    if (!line)
        throw ExitError{role + ": --line takes a line number, not " + Quoted(text), exitMisused};
    // This range check has to come first: the test below and its message look the line up by
    // number.
    if (*line < 1 || *line > figure.lineCount)
        throw ExitError{
            Concat({role, ": there is no line ", text, ": the figure has ",
                    figure.lineCount == 0 ? std::string("no lines")
                                          : "lines 1 to " + std::to_string(figure.lineCount)})};
    // A line can exist and yet name a point the figure lacks. It is refused here because its
    // length would need that point's coordinates.
    if (!LineInFigure(figure, *line))
        throw ExitError{Concat({role, ": ", LineEnds(figure, *line),
                                " names a point outside the figure: it has no length"})};
    return *line;
}

std::string Numbers(const std::vector<int>& numbers) {
    if (numbers.empty())
        return "none";
    // The separator goes before each number but the first, so 3, 7 and 9 become "3, 7, 9".
    // PrintSurvey relies on exactly this separator when it rewrites the last one.
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text += (i == 0 ? "" : ", ") + std::to_string(numbers[i]);
    return text;
}

void PrintSurvey(const Figure& figure, const FigureScale& scale) {
    const FigureSurvey survey = SurveyFigure(figure);
    const std::string unit = " " + scale.unit();
    // For lengths in the figure's own units only: it applies the scale and adds the unit, so a
    // value scaled beforehand would be scaled twice.
    auto length = [&](double units) { return Shown(units * scale.perUnit) + unit; };
    std::cout << figure.pointCount << (figure.pointCount == 1 ? " point, " : " points, ")
              << figure.lineCount << (figure.lineCount == 1 ? " line\n" : " lines\n");
    std::cout << "bounding box:";
    const char* const axes[] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis) {
        std::cout << (axis == 0 ? " " : ", ") << axes[axis] << " "
                  << Shown(survey.least[axis] * scale.perUnit) << " to "
                  << Shown(survey.most[axis] * scale.perUnit);
    }
    // The extents are subtracted in the figure's units and then scaled, with the unit written once
    // for all three. At 2 mm a unit, x from -1 to 4 shows as -2 to 8 and an extent of 10.
    std::cout << "; " << Shown((survey.most[0] - survey.least[0]) * scale.perUnit) << " by "
              << Shown((survey.most[1] - survey.least[1]) * scale.perUnit) << " by "
              << Shown((survey.most[2] - survey.least[2]) * scale.perUnit) << unit << "\n";
    std::cout << "total length of the lines: " << length(survey.totalLength) << "\n";
    // Line numbers start at 1, so 0 means that no line could be measured. The one test covers the
    // longest line too.
    if (survey.shortestLine == 0) {
        std::cout << "shortest line: none\nlongest line: none\n";
    } else {
        std::cout << "shortest line: " << LineEnds(figure, survey.shortestLine) << ", "
                  << length(LineLength(figure, survey.shortestLine)) << "\n";
        std::cout << "longest line: " << LineEnds(figure, survey.longestLine) << ", "
                  << length(LineLength(figure, survey.longestLine)) << "\n";
    }
    std::cout << "points used by no line: " << Numbers(survey.unusedPoints) << "\n";
    std::cout << "lines used twice:";
    if (survey.repeatedLines.empty())
        std::cout << " none";
    for (std::size_t i = 0; i < survey.repeatedLines.size(); ++i) {
        const std::vector<int>& group = survey.repeatedLines[i];
        const int from = figure.lines.fromPoint[group[0]];
        const int to = figure.lines.toPoint[group[0]];
        std::string lines = Numbers(group);
        // Turns the last separator into a word: "2, 5, 9" becomes "2, 5 and 9". A group needs at
        // least two lines, for without a separator rfind finds nothing and replace throws.
        lines.replace(lines.rfind(", "), 2, " and ");
        // The points come from the group's first line and are put in ascending order, so a line
        // from 7 to 3 is shown as points 3 and 7.
        std::cout << (i == 0 ? " " : "; ") << "lines " << lines << " (points " << std::min(from, to)
                  << " and " << std::max(from, to) << ")";
    }
    std::cout << "\n";
    // Unlike the lists above, which say "none", this one and the next are left out when empty.
    if (!survey.zeroLines.empty())
        std::cout << "lines of no length: " << Numbers(survey.zeroLines) << "\n";
    if (!survey.linesOutside.empty())
        std::cout << "lines naming a point outside the figure: " << Numbers(survey.linesOutside)
                  << "\n";
}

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
            // A second --line is refused rather than replacing the first; a repeated --all changes
            // nothing.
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
    // The first file is the figure and the rest are point numbers: "a.fig 1 2 3" gives 3. The
    // count is unsigned, so the check for an empty list must stay above it.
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
    // The arguments' form is settled by now, so a mistake in it is reported without reading the
    // file.
    const Figure figure = LoadFigureFile(split.files[0], role);
    const FigureScale scale = FigureScaleOf(split, role, figure);
    const std::string unit = " " + scale.unit();
    if (all) {
        PrintSurvey(figure, scale);
    } else if (line) {
        const int n = LineNumber(figure, *line);
        std::cout << LineEnds(figure, n) << ": " << Shown(LineLength(figure, n) * scale.perUnit)
                  << unit << "\n";
    } else if (numbers == 2) {
        const int p = PointNumber(figure, split.files[1]);
        const int q = PointNumber(figure, split.files[2]);
        std::cout << "distance from point " << p << " to point " << q << ": "
                  << Shown(PointDistance(figure, p, q) * scale.perUnit) << unit << "\n";
    } else {
        // Converted one statement at a time, so that with several wrong numbers the first one
        // typed is reported.
        const int p = PointNumber(figure, split.files[1]);
        const int q = PointNumber(figure, split.files[2]);
        const int r = PointNumber(figure, split.files[3]);
        const std::optional<double> angle = AngleDegrees(figure, p, q, r);
        // The message takes a missing angle to mean that an outer point lies on the middle one.
        // The first is named if its distance is exactly 0, otherwise the third; if both lie there,
        // the first is named.
        if (!angle)
            throw ExitError{Concat({role, ": point ", std::to_string(q), " is where point ",
                                    std::to_string(PointDistance(figure, p, q) == 0 ? p : r),
                                    " is: there is no angle there"})};
        std::cout << "angle at point " << q << " from point " << p << " to point " << r << ": "
                  << Shown(*angle) << " degrees\n";
    }
}

}  // namespace trimensa
