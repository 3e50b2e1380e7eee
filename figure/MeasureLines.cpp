/*
 * Turns a request to measure a figure into finished text. MeasureLines picks the branch by the
 * kind asked and, within points, by how many numbers came. Typed numbers pass through PointNumber
 * or LineNumber before they index the figure's tables, and a bad one leaves by an ExitError, so
 * the caller gets the whole text or none of it. Lengths stay in the figure's units until they are
 * printed, where they are multiplied by perUnit and put through Shown.
 */
#include "figure/MeasureLines.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "figure/FigureMeasure.h"
#include "text/Concat.h"
#include "text/ExitError.h"
#include "text/NumberForm.h"

namespace trimensa {
namespace {

const std::string role = "measure";

// The lines written out, as a stream would write them: text as it is, whole numbers in decimal.
// The program's own, for the C++ streams would bring their locales into the page.
struct Listing {
    // Grows with each << and is handed back whole by MeasureLines.
    std::string text;
    Listing& operator<<(std::string_view words) {
        text += words;
        return *this;
    }
    // An int converts to this overload, but so would a double, losing its fraction, and a char,
    // printing as its code. Measured values therefore go through Shown first, and line ends are
    // written as strings.
    Listing& operator<<(long long number) {
        text += std::to_string(number);
        return *this;
    }
};

// A number in the listings' form, without the blank that stands for a plus sign.
std::string Shown(double value) {
    // The value is narrowed to single precision here, after the sums and the scaling were done in
    // double.
    std::string text = NumberText(static_cast<float>(value));
    if (text.starts_with(' '))
        text.erase(0, 1);
    return text;
}

// Accepts text that is a decimal integer from end to end, with an optional minus sign; "-3" gives
// -3, while "", "+3", " 3" and "3.5" give nothing.
std::optional<int> Whole(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error covers text without digits and values too large for an int; the end pointer
    // catches leftovers, as in "12a", where reading stops after 12.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Text that is no number ends with exitMisused; a number that names no point ends with ExitError's
// default code, and its message tells the range that would do.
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

// Reads the tables without a check, so the line must already be known to lie in 1 to lineCount.
std::string LineEnds(const Figure& figure, int line) {
    return Concat({"line ", std::to_string(line), " from point ",
                   std::to_string(figure.lines.fromPoint[line]), " to point ",
                   std::to_string(figure.lines.toPoint[line])});
}

int LineNumber(const Figure& figure, const std::string& text) {
    const std::optional<int> line = Whole(text);
    if (!line)
        throw ExitError{role + ": --line takes a line number, not " + Quoted(text), exitMisused};
    // This range test has to come before the endpoint test below, whose message reads the line's
    // table entries through LineEnds.
    if (*line < 1 || *line > figure.lineCount)
        throw ExitError{
            Concat({role, ": there is no line ", text, ": the figure has ",
                    figure.lineCount == 0 ? std::string("no lines")
                                          : "lines 1 to " + std::to_string(figure.lineCount)})};
    // A line can be in the table and still name a point the figure lacks, so its number being in
    // range is not enough to measure it.
    if (!LineInFigure(figure, *line))
        throw ExitError{Concat({role, ": ", LineEnds(figure, *line),
                                " names a point outside the figure: it has no length"})};
    return *line;
}

std::string Numbers(const std::vector<int>& numbers) {
    if (numbers.empty())
        return "none";
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text += (i == 0 ? "" : ", ") + std::to_string(numbers[i]);
    return text;
}

// SurveyFigure does all the finding; this part words the result. The survey gives line numbers and
// unscaled lengths, so the ends and the scaled figures are worked out here.
void PrintSurvey(Listing& out, const Figure& figure, const FigureScale& scale) {
    const FigureSurvey survey = SurveyFigure(figure);
    const std::string unit = " " + scale.unit();
    auto length = [&](double units) { return Shown(units * scale.perUnit) + unit; };
    out << figure.pointCount << (figure.pointCount == 1 ? " point, " : " points, ")
        << figure.lineCount << (figure.lineCount == 1 ? " line\n" : " lines\n");
    out << "bounding box:";
    const char* const axes[] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis) {
        out << (axis == 0 ? " " : ", ") << axes[axis] << " "
            << Shown(survey.least[axis] * scale.perUnit) << " to "
            << Shown(survey.most[axis] * scale.perUnit);
    }
    // The extents are subtracted first and scaled after: x from -1 to 3 with perUnit 10 shows "-10
    // to 30" and an extent of 40.
    out << "; " << Shown((survey.most[0] - survey.least[0]) * scale.perUnit) << " by "
        << Shown((survey.most[1] - survey.least[1]) * scale.perUnit) << " by "
        << Shown((survey.most[2] - survey.least[2]) * scale.perUnit) << unit << "\n";
    out << "total length of the lines: " << length(survey.totalLength) << "\n";
    // Lines are numbered from 1, so 0 marks that there is no shortest line; the longest is then
    // taken to be missing too.
    if (survey.shortestLine == 0) {
        out << "shortest line: none\nlongest line: none\n";
    } else {
        out << "shortest line: " << LineEnds(figure, survey.shortestLine) << ", "
            << length(LineLength(figure, survey.shortestLine)) << "\n";
        out << "longest line: " << LineEnds(figure, survey.longestLine) << ", "
            << length(LineLength(figure, survey.longestLine)) << "\n";
    }
    out << "points used by no line: " << Numbers(survey.unusedPoints) << "\n";
    out << "lines used twice:";
    if (survey.repeatedLines.empty())
        out << " none";
    for (std::size_t i = 0; i < survey.repeatedLines.size(); ++i) {
        const std::vector<int>& group = survey.repeatedLines[i];
        const int from = figure.lines.fromPoint[group[0]];
        const int to = figure.lines.toPoint[group[0]];
        std::string lines = Numbers(group);
        // Turns the last comma into a word: "2, 5, 9" becomes "2, 5 and 9". A group must hold at
        // least two lines, for without a comma rfind finds nothing and replace throws.
        lines.replace(lines.rfind(", "), 2, " and ");
        out << (i == 0 ? " " : "; ") << "lines " << lines << " (points " << std::min(from, to)
            << " and " << std::max(from, to) << ")";
    }
    out << "\n";
    // These last two lines appear only when there is something to tell, unlike the ones above,
    // which say "none".
    if (!survey.zeroLines.empty())
        out << "lines of no length: " << Numbers(survey.zeroLines) << "\n";
    if (!survey.linesOutside.empty())
        out << "lines naming a point outside the figure: " << Numbers(survey.linesOutside) << "\n";
}

}  // namespace

std::string MeasureLines(const Figure& figure, const MeasureAsked& asked,
                         const FigureScale& scale) {
    Listing out;
    const std::string unit = " " + scale.unit();
    const std::vector<std::string>& numbers = asked.numbers;
    if (asked.kind == MeasureAsked::Kind::all) {
        PrintSurvey(out, figure, scale);
    } else if (asked.kind == MeasureAsked::Kind::line) {
        // Checked before numbers[0] is read, as the list may be empty.
        if (numbers.size() != 1)
            throw ExitError{role + ": --line takes one line; measure again for more", exitMisused};
        const int n = LineNumber(figure, numbers[0]);
        out << LineEnds(figure, n) << ": " << Shown(LineLength(figure, n) * scale.perUnit) << unit
            << "\n";
    } else if (numbers.size() == 2) {
        // The numbers are checked in the order typed, so the first bad one is the one reported.
        const int p = PointNumber(figure, numbers[0]);
        const int q = PointNumber(figure, numbers[1]);
        out << "distance from point " << p << " to point " << q << ": "
            << Shown(PointDistance(figure, p, q) * scale.perUnit) << unit << "\n";
    } else if (numbers.size() == 3) {
        const int p = PointNumber(figure, numbers[0]);
        const int q = PointNumber(figure, numbers[1]);
        const int r = PointNumber(figure, numbers[2]);
        const std::optional<double> angle = AngleDegrees(figure, p, q, r);
        // No angle exists when an arm has no length. The message names p if it lies on q and
        // otherwise r; if both do, p is named.
        if (!angle)
            throw ExitError{Concat({role, ": point ", std::to_string(q), " is where point ",
                                    std::to_string(PointDistance(figure, p, q) == 0 ? p : r),
                                    " is: there is no angle there"})};
        // Degrees are not multiplied by perUnit, since scaling a figure evenly leaves its angles
        // alone.
        out << "angle at point " << q << " from point " << p << " to point " << r << ": "
            << Shown(*angle) << " degrees\n";
    } else {
        throw ExitError{role +
                            ": give two point numbers (a distance) or three (the angle at the "
                            "middle one)",
                        exitMisused};
    }
    return out.text;
}

}  // namespace trimensa
