#include "models/ObjModel.h"

#include "models/IndexTable.h"
#include "models/ModelEdges.h"
#include "text/Concat.h"
#include "text/FloatChars.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace trimensa {
namespace {

// The words of a statement one at a time, apart by blanks and tabs, without holding them.
class Words {
  public:
    explicit Words(std::string_view statement) : rest_(statement) {}

    bool next(std::string_view& word) {
        std::size_t i = 0;
        while (i < rest_.size() && (rest_[i] == ' ' || rest_[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < rest_.size() && rest_[i] != ' ' && rest_[i] != '\t')
            ++i;
        word = rest_.substr(start, i - start);
        rest_.remove_prefix(i);
        return !word.empty();
    }

  private:
    std::string_view rest_;
};

// Calls take(line, statement) for each statement of the text with the line it starts on:
// comments cut off, a backslash at the end of a line joining the next one to it. A statement of
// one line is a view of the text itself, so that not even a face of millions of corners is
// copied; only one continued over lines is put together.
template <typename Take>
void ForEachStatement(std::string_view text, Take take) {
    std::string joined;
    int joinedLine = 0;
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
        if (!physical.empty() && physical.back() == '\r')
            physical.remove_suffix(1);
        // Binary data is no model, even though every unknown statement would be ignored.
        if (physical.find('\0') != std::string_view::npos)
            throw ObjError{line, "a NUL byte: this is not a text file"};
        const std::size_t comment = physical.find('#');
        if (comment != std::string_view::npos)
            physical = physical.substr(0, comment);
        const bool continues =
            !physical.empty() && physical.back() == '\\' && comment == std::string_view::npos;
        if (continues)
            physical.remove_suffix(1);
        if (!continued && !continues) {
            take(line, physical);
            continue;
        }
        if (!continued) {
            joined.clear();
            joinedLine = line;
        }
        joined += physical;
        joined += ' ';
        continued = continues;
        if (!continued)
            take(joinedLine, std::string_view(joined));
    }
    if (continued)
        take(joinedLine, std::string_view(joined));
}

class Reader {
  public:
    Model read(std::string_view text) {
        if (text.starts_with("\xEF\xBB\xBF"))  // a UTF-8 byte-order mark
            text.remove_prefix(3);
        ForEachStatement(text, [&](int line, std::string_view statement) {
            line_ = line;
            Words words(statement);
            std::string_view word;
            if (!words.next(word))
                return;
            if (word == "v") {
                vertex(words);
            } else if (word == "l") {
                polyline(words);
            } else if (word == "f") {
                face(words);
            }
        });
        // Indices may name vertices that the file gives later.
        for (const auto& [index, line] : ahead_) {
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
        if (!digits.empty() && digits.front() == '+')
            digits.remove_prefix(1);
        float value = 0;
        const auto [end, error] =
            FloatFromChars(digits.data(), digits.data() + digits.size(), value);
        if (error == std::errc::result_out_of_range)
            fail(Concat({"the number '", word, "' is out of range"}));
        if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
            fail(Concat({"'", word, "' is not a number"}));
        return value;
    }

    void vertex(Words& words) {
        Vertex v{};
        std::string_view word;
        for (float& coordinate : v) {
            if (!words.next(word))
                fail("a vertex needs x, y and z");
            coordinate = number(word);
        }
        model_.vertices.push_back(v);
    }

    // The vertex number of an index such as 7, -1, 7/2 or 7//3.
    int index(std::string_view word) {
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
            // Compared without negating: the most negative value has no positive counterpart.
            if (value < -count)
                fail(Concat({"vertex index ", digits, " reaches before the first vertex"}));
            return static_cast<int>(count + value + 1);
        }
        if (value > maxIndex)
            fail(Concat({"vertex index ", digits, " is out of range"}));
        // Only an index beyond every one before can be the first to name no vertex at the end.
        if (value > count && value > furthestAhead_) {
            ahead_.push_back({value, line_});
            furthestAhead_ = value;
        }
        return static_cast<int>(value);
    }

    // A line as the file gives it; a face's edge only when no line before joins its points.
    void edge(int from, int to, bool ofFace) {
        if (ofFace && from == to)
            return;
        if (model_.lines.size() >= mostLines)
            fail("the model has too many lines");
        const std::uint64_t key = EdgeKey(from, to);
        const auto next = static_cast<std::uint32_t>(model_.lines.size());
        auto lineKey = [&](std::uint32_t n) {
            return EdgeKey(model_.lines[n].first, model_.lines[n].second);
        };
        const std::uint32_t first = drawn_.findOrAdd(
            IndexTable::Mix(key), next, [&](std::uint32_t n) { return lineKey(n) == key; },
            [&](std::uint32_t n) { return IndexTable::Mix(lineKey(n)); });
        if (ofFace && first != next)
            return;
        model_.addLine(from, to, ofFace);
    }

    void polyline(Words& words) {
        std::string_view word;
        int previous = 0;
        int count = 0;
        while (words.next(word)) {
            const int point = index(word);
            if (count++ > 0)
                edge(previous, point, false);
            previous = point;
        }
        if (count < 2)
            fail("a line needs at least 2 vertices");
    }

    // The corners are taken one at a time, each edge as it comes: a face of millions of corners
    // costs its edges, not its corners as well. A polygon too large to be a face of a surface
    // (a simplifier could make nothing of it, and every edge of it stays) is kept as its lines.
    void face(Words& words) {
        std::string_view word;
        int first = 0;
        int previous = 0;
        std::size_t count = 0;
        const std::size_t firstLine = model_.lines.size();
        while (words.next(word)) {
            const int point = index(word);
            if (count++ == 0)
                first = point;
            else
                edge(previous, point, true);
            previous = point;
            if (count <= mostFaceCorners)
                model_.faces.addCorner(point);
        }
        if (count < 3) {
            model_.faces.abandon();
            fail("a face needs at least 3 vertices");
        }
        edge(previous, first, true);
        if (count <= mostFaceCorners) {
            model_.faces.close();
        } else {
            model_.faces.abandon();
            for (std::size_t i = firstLine; i < model_.lines.size(); ++i)
                model_.faceEdge[i] = false;
        }
    }

    static constexpr long long maxIndex = 1'000'000'000;
    static constexpr std::size_t mostFaceCorners = 65536;
    static constexpr std::size_t mostLines = std::numeric_limits<std::uint32_t>::max() - 1;

    Model model_;
    IndexTable drawn_;                              // the first line between each two points
    std::vector<std::pair<long long, int>> ahead_;  // index, line: each beyond all before
    long long furthestAhead_ = 0;
    int line_ = 0;
};

void AppendNumber(std::string& text, float value) {
    std::array<char, 32> digits{};
    const auto result = FloatToChars(digits.data(), digits.data() + digits.size(), value);
    text.append(digits.data(), result.ptr);
}

}  // namespace

Model ReadObj(std::string_view text) {
    return Reader().read(text);
}

ObjText WriteObj(const Figure& figure) {
    ObjText obj;
    const int points = std::clamp(figure.pointCount, 0, pointCapacity);
    const int lines = std::clamp(figure.lineCount, 0, lineCapacity);
    obj.text =
        Concat({"# ", std::to_string(points), " points, ", std::to_string(lines), " lines\n"});
    for (int n = 1; n <= points; ++n) {
        // The view's z points away from the eye, an OBJ model's front towards it: the same
        // turn as an OBJ model's import, undone.
        obj.text += "v ";
        AppendNumber(obj.text, figure.points.x[n]);
        obj.text += ' ';
        AppendNumber(obj.text, figure.points.y[n]);
        obj.text += ' ';
        AppendNumber(obj.text, figure.points.z[n] == 0 ? 0.0F : -figure.points.z[n]);
        obj.text += '\n';
    }
    for (int n = 1; n <= lines; ++n) {
        const int from = figure.lines.fromPoint[n];
        const int to = figure.lines.toPoint[n];
        if (from < 1 || from > points || to < 1 || to > points) {
            ++obj.linesLeftOut;
            continue;
        }
        obj.text += Concat({"l ", std::to_string(from), " ", std::to_string(to), "\n"});
    }
    return obj;
}

}  // namespace trimensa
