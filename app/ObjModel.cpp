/*
 * Reads OBJ text into a model of vertices and lines, and converts between models, figures and OBJ
 * text. For reading, Statements joins and trims the physical lines, Words splits each statement,
 * and Reader acts on "v", "l" and "f" and ignores the rest. Vertex numbers start at 1 throughout,
 * in the text, the model and the figure, so they are copied without a shift. Reading stops at the
 * first error with an ObjError that carries a line number, whereas WriteObj leaves out a bad line
 * and counts it.
 */
#include "app/ObjModel.h"

#include "app/Text.h"
#include "console/FloatChars.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace trimensa {
namespace {

// Runs of spaces and tabs count as one gap, and gaps at either end give no empty word, so a blank
// statement gives no words at all.
std::vector<std::string_view> Words(std::string_view statement) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < statement.size()) {
        while (i < statement.size() && (statement[i] == ' ' || statement[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < statement.size() && statement[i] != ' ' && statement[i] != '\t')
            ++i;
        if (i > start)
            words.push_back(statement.substr(start, i - start));
    }
    return words;
}

// The statements of the text with the line each starts on: comments cut off, a backslash at the
// end of a line joining the next one to it.
struct Statement {
    int line = 0;
    std::string text;
};

std::vector<Statement> Statements(std::string_view text) {
    std::vector<Statement> statements;
    Statement current;
    int line = 0;
    bool continued = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view physical = text.substr(start, end - start);
        start = end + 1;
        ++line;
        // The carriage return of a CR LF ending goes first; left in place, it would hide a closing
        // backslash from the test below.
        if (!physical.empty() && physical.back() == '\r')
            physical.remove_suffix(1);
        // Binary data is no model, even though every unknown statement would be ignored.
        if (physical.find('\0') != std::string_view::npos)
            throw ObjError{line, "a NUL byte: this is not a text file"};
        if (!continued)
            current = Statement{line, ""};
        const std::size_t comment = physical.find('#');
        if (comment != std::string_view::npos)
            physical = physical.substr(0, comment);
        // A line that has a comment never continues, even with a backslash before or inside the
        // comment.
        continued =
            !physical.empty() && physical.back() == '\\' && comment == std::string_view::npos;
        if (continued)
            physical.remove_suffix(1);
        current.text += physical;
        // The space keeps words apart across a join: "v 1 2\" followed by "3" becomes "v 1 2 3".
        current.text += ' ';
        if (!continued)
            statements.push_back(std::move(current));
    }
    // The text ended on a backslash, so the last statement is still waiting to be stored.
    if (continued)
        statements.push_back(std::move(current));
    return statements;
}

// Builds the model from one text. The vertex count, the known edges and the indices still to be
// checked all gather in its fields, and read() moves the model out, so each text needs a new
// Reader.
class Reader {
  public:
    ObjModel read(std::string_view text) {
        for (const Statement& statement : Statements(text)) {
            // Kept in a field so that fail() and the forward indices can name the line without
            // passing it through every call.
            line_ = statement.line;
            const std::vector<std::string_view> words = Words(statement.text);
            if (words.empty())
                continue;
            if (words[0] == "v") {
                vertex(words);
            } else if (words[0] == "l") {
                polyline(words);
            } else if (words[0] == "f") {
                face(words);
            }
        }
        // Indices may name vertices that the file gives later.
        for (const auto& [index, line] : ahead_) {
            // Only now is the vertex count final. The error names the line that used the index,
            // not the last line of the file.
            if (index > static_cast<long long>(model_.vertices.size()))
                throw ObjError{line, Concat({"vertex ", std::to_string(index),
                                             " does not exist (the model has ",
                                             std::to_string(model_.vertices.size()), ")"})};
        }
        return std::move(model_);
    }

  private:
    [[noreturn]] void fail(const std::string& message) const { throw ObjError{line_, message}; }

    float number(std::string_view word) const {
        std::string_view digits = word;
        // The parser is given the number without a leading plus, as from_chars in the standard
        // library does not accept one.
        if (!digits.empty() && digits.front() == '+')
            digits.remove_prefix(1);
        float value = 0;
        const auto [end, error] =
            FloatFromChars(digits.data(), digits.data() + digits.size(), value);
        if (error == std::errc::result_out_of_range)
            fail(Concat({"the number '", word, "' is out of range"}));
        // The whole word must be used up, so "1.5x" is refused, and so is an infinity or a NaN.
        if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
            fail(Concat({"'", word, "' is not a number"}));
        return value;
    }

    void vertex(const std::vector<std::string_view>& words) {
        // Words after z, such as a weight or a colour, are accepted and ignored.
        if (words.size() < 4)
            fail("a vertex needs x, y and z");
        model_.vertices.push_back({number(words[1]), number(words[2]), number(words[3])});
    }

    // The vertex number of an index such as 7, -1, 7/2 or 7//3.
    int index(std::string_view word) {
        // Only the part before the first slash counts; the texture and normal numbers after it are
        // not even checked.
        const std::string_view digits = word.substr(0, word.find('/'));
        long long value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc() || end != digits.data() + digits.size())
            fail(Concat({"'", word, "' is not a vertex index"}));
        const long long count = static_cast<long long>(model_.vertices.size());
        if (value == 0)
            fail("vertex index 0 names no vertex");
        if (value < 0) {
            if (-value > count)
                fail(Concat({"vertex index ", digits, " reaches before the first vertex"}));
            // Negative indices count back from the latest vertex read so far: with 8 vertices, -1
            // gives 8 - 1 + 1 = 8 and -8 gives 1. They must be resolved here, since later vertices
            // would change the answer.
            return static_cast<int>(count + value + 1);
        }
        // Keeps the value well within an int for the cast below.
        if (value > 1'000'000'000)
            fail(Concat({"vertex index ", digits, " is out of range"}));
        // May name a vertex still to come, so it is noted with its line and checked once the whole
        // text is read.
        if (value > count)
            ahead_.push_back({value, line_});
        return static_cast<int>(value);
    }

    std::vector<int> indices(const std::vector<std::string_view>& words, std::size_t least,
                             const char* what) {
        // The first word is the statement's keyword, so it is not counted as a vertex.
        if (words.size() - 1 < least)
            fail(Concat({what, " needs at least ", std::to_string(least), " vertices"}));
        std::vector<int> result;
        for (std::size_t i = 1; i < words.size(); ++i)
            result.push_back(index(words[i]));
        return result;
    }

    // The line keeps its direction, but its edge is stored smaller number first, so 2-1 and 1-2
    // count as the same edge.
    void addLine(int from, int to) {
        model_.lines.push_back({from, to});
        edges_.insert({std::min(from, to), std::max(from, to)});
    }

    // Each segment is added even if the same edge is already there; only faces look for repeats.
    void polyline(const std::vector<std::string_view>& words) {
        const std::vector<int> points = indices(words, 2, "a line");
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            addLine(points[i], points[i + 1]);
    }

    void face(const std::vector<std::string_view>& words) {
        const std::vector<int> points = indices(words, 3, "a face");
        for (std::size_t i = 0; i < points.size(); ++i) {
            const int from = points[i];
            // The remainder wraps the last corner round to the first, which closes the face.
            const int to = points[(i + 1) % points.size()];
            // Neighbouring faces share edges, so each is drawn once: "f 1 2 3" then "f 1 3 4"
            // gives 3 lines and then 2, as 1-3 is known. A corner repeated in a row gives no line.
            if (from != to && !edges_.contains({std::min(from, to), std::max(from, to)}))
                addLine(from, to);
        }
    }

    ObjModel model_;
    std::set<std::pair<int, int>> edges_;
    std::vector<std::pair<long long, int>> ahead_;  // index, line
    int line_ = 0;
};

void AppendNumber(std::string& text, float value) {
    std::array<char, 32> digits{};
    const auto result = FloatToChars(digits.data(), digits.data() + digits.size(), value);
    text.append(digits.data(), result.ptr);
}

}  // namespace

ObjModel ReadObj(std::string_view text) {
    return Reader().read(text);
}

// The model must already fit the figure: nothing here checks the counts against the arrays, or the
// point numbers against 16 bits. ImportModel tests the size first.
Figure FigureOfModel(const ObjModel& model) {
    Figure figure;
    for (const auto& [x, y, z] : model.vertices) {
        // Incremented before use, so the first vertex lands in slot 1.
        const int n = ++figure.pointCount;
        figure.points.x[n] = x;
        figure.points.y[n] = y;
        figure.points.z[n] = z;
    }
    for (const auto& [from, to] : model.lines) {
        const int n = ++figure.lineCount;
        figure.lines.fromPoint[n] = static_cast<std::int16_t>(from);
        figure.lines.toPoint[n] = static_cast<std::int16_t>(to);
    }
    figure.figurePresent = true;
    return figure;
}

ObjText WriteObj(const Figure& figure) {
    ObjText obj;
    // Counts outside the arrays are cut to what they hold, so a damaged figure cannot lead the
    // loops past the end.
    const int points = std::clamp(figure.pointCount, 0, pointCapacity);
    const int lines = std::clamp(figure.lineCount, 0, lineCapacity);
    obj.text =
        Concat({"# ", std::to_string(points), " points, ", std::to_string(lines), " lines\n"});
    for (int n = 1; n <= points; ++n) {
        obj.text += "v ";
        AppendNumber(obj.text, figure.points.x[n]);
        obj.text += ' ';
        AppendNumber(obj.text, figure.points.y[n]);
        obj.text += ' ';
        AppendNumber(obj.text, figure.points.z[n]);
        obj.text += '\n';
    }
    for (int n = 1; n <= lines; ++n) {
        const int from = figure.lines.fromPoint[n];
        const int to = figure.lines.toPoint[n];
        // A line to a point that was not written would make the text unreadable to ReadObj, so it
        // is counted for the caller instead.
        if (from < 1 || from > points || to < 1 || to > points) {
            ++obj.linesLeftOut;
            continue;
        }
        obj.text += Concat({"l ", std::to_string(from), " ", std::to_string(to), "\n"});
    }
    return obj;
}

}  // namespace trimensa
