/*
 * Decides whether bytes are a figure in the strict form and fills a Figure from them when they
 * are. CheckFigureForm splits the bytes into values and tests the first count, the second count,
 * the values as numbers and then the total, stopping at the first problem. ReadStrictFigure runs
 * that check before it hands a fresh FileInput over the same bytes to ReadFigureBytes, so bytes
 * the check turns down never touch the figure.
 */
#include "files/StrictFigureFile.h"

#include <cmath>
#include <vector>

#include "files/FigureFile.h"
#include "program/Figure.h"
#include "storage/FileInput.h"
#include "text/Concat.h"
#include "text/Failure.h"
#include "text/TextToNumber.h"

namespace trimensa {
namespace {

// An empty field counts as no number whatever ReadNumberField says of it. An error other than
// notANumber still lets the value through.
std::optional<double> Number(std::string_view value) {
    const NumberFieldResult number = ReadNumberField(value);
    if (value.empty() || number.error == FieldError::notANumber)
        return std::nullopt;
    return number.value;
}

// Bytes outside printable ASCII become '?', one for each byte, so a message carries no control
// characters. A value of 25 bytes shows its first 20 and then "...".
std::string Shown(std::string_view value) {
    constexpr std::size_t longest = 20;
    std::string shown;
    for (char c : value.substr(0, longest))
        shown += (c >= ' ' && c < 127) ? c : '?';
    return "'" + shown + (value.size() > longest ? "...'" : "'");
}

std::string Capacity(int capacity) {
    return " (0 to " + std::to_string(capacity) + ")";
}

// A count: nothing when it is one, else what is wrong with it.
std::optional<std::string> CountProblem(std::string_view value, const char* which, const char* what,
                                        int capacity) {
    const std::optional<double> number = Number(value);
    if (!number)
        return Concat({"is not a figure file: its ", which, " value ", Shown(value),
                       " is not a count of ", what, Capacity(capacity)});
    // The range test is written as a negation so that a NaN fails it too. 3.5 passes the range and
    // is caught by floor.
    if (!(*number >= 0 && *number <= capacity) || std::floor(*number) != *number)
        return Concat({"is not a figure or is too large: its count of ", what, ", ", Shown(value),
                       ", is not a whole number", Capacity(capacity)});
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckFigureForm(std::string_view bytes) {
    // The values as Load splits them, the data ending at the first byte 1A.
    FileInput input{std::string(bytes)};
    std::vector<std::string_view> values;
    while (const std::optional<std::string_view> value = input.readValue())
        values.push_back(*value);
    if (values.empty())
        return std::string("is not a figure file: it holds no values");
    if (auto problem = CountProblem(values[0], "first", "points", pointCapacity))
        return problem;
    if (values.size() < 2)
        return std::string("ends before all its values are read (after the count of points)");
    if (auto problem = CountProblem(values[1], "second", "lines", lineCapacity))
        return problem;
    // Both counts have passed CountProblem, so Number has a value here and the casts drop no
    // fraction.
    const std::size_t points = static_cast<std::size_t>(*Number(values[0]));
    const std::size_t lines = static_cast<std::size_t>(*Number(values[1]));
    // Two counts, three values for each point and two for each line: 8 points and 12 lines make 2
    // + 24 + 24 = 50.
    const std::size_t expected = 2 + 3 * points + 2 * lines;
    // Values beyond the expected total are not tested as numbers; the message about the total
    // reports them.
    for (std::size_t n = 2; n < values.size() && n < expected; ++n) {
        if (!Number(values[n]))
            return Concat({"is not a figure file: its value ", std::to_string(n + 1), ", ",
                           Shown(values[n]), ", is not a number"});
    }
    if (values.size() < expected)
        return Concat({"ends before all its values are read (", std::to_string(values.size()),
                       " of the ", std::to_string(expected), " its counts call for)"});
    if (values.size() > expected)
        return Concat({"is not a figure file: it holds ", std::to_string(values.size()),
                       " values where its counts call for ", std::to_string(expected)});
    return std::nullopt;
}

std::optional<std::string> ReadStrictFigure(std::string_view bytes, Figure& figure) {
    if (std::optional<std::string> problem = CheckFigureForm(bytes))
        return problem;
    FileInput input{std::string(bytes)};
    try {
        if (ReadFigureBytes(input, figure) == FigureFileVerdict::refused)
            return std::string("is not a figure or is too large");
    } catch (const ConsoleFailure& failure) {
        // Only the end of the input turns into a message; another failure goes on to the caller.
        if (failure.number() != failure::inputPastEnd)
            throw;
        return std::string("ends before all its values are read");
    }
    figure.figurePresent = true;
    return std::nullopt;
}

}  // namespace trimensa
