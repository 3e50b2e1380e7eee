#include "models/ObjModel.h"

#include "console/Concat.h"
#include "console/FloatChars.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace trimensa {
namespace {

void Words(std::string_view statement, std::vector<std::string_view>& words) {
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
}

// Calls take(line, statement) for each statement of the text with the line it starts on:
// comments cut off, a backslash at the end of a line joining the next one to it. One statement
// is held at a time, so the text is not copied.
template <typename Take>
void ForEachStatement(std::string_view text, Take take) {
    std::string current;
    int currentLine = 0;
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
        if (!continued) {
            current.clear();
            currentLine = line;
        }
        const std::size_t comment = physical.find('#');
        if (comment != std::string_view::npos)
            physical = physical.substr(0, comment);
        continued =
            !physical.empty() && physical.back() == '\\' && comment == std::string_view::npos;
        if (continued)
            physical.remove_suffix(1);
        current += physical;
        current += ' ';
        if (!continued)
            take(currentLine, current);
    }
    if (continued)
        take(currentLine, current);
}

// The lines of the model in the order the file gives them, eight bytes each, so that a large
// model costs a small multiple of its text: the two vertex numbers as they stand and whether a
// face gave it. A face's edge is dropped at the end when an earlier line joins the same points.
class Edges {
  public:
    void add(int from, int to, bool ofFace) {
        edges_.push_back(static_cast<std::uint64_t>(from) << 31 | static_cast<std::uint64_t>(to) |
                         (ofFace ? faceBit : 0));
    }
    std::size_t size() const { return edges_.size(); }

    // The lines into the model, each marked as a face's edge or not.
    void into(Model& model) {
        // By the points they join, in file order within: the first of each pair of points stays,
        // and after it every `l` line but no face edge.
        std::vector<std::uint32_t> order(edges_.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<std::uint32_t>(i);
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            return Joined(edges_[a]) < Joined(edges_[b]);
        });
        std::size_t kept = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            std::uint64_t& edge = edges_[order[i]];
            const bool first = i == 0 || Joined(edges_[order[i - 1]]) != Joined(edge);
            if (!first && (edge & faceBit))
                edge |= droppedBit;
            else
                ++kept;
        }
        order = {};
        model.lines.reserve(kept);
        model.faceEdge.reserve(kept);
        for (const std::uint64_t edge : edges_) {
            if (!(edge & droppedBit))
                model.addLine(From(edge), To(edge), (edge & faceBit) != 0);
        }
    }

  private:
    static constexpr std::uint64_t faceBit = std::uint64_t{1} << 62;
    static constexpr std::uint64_t droppedBit = std::uint64_t{1} << 63;
    static constexpr std::uint64_t numberMask = (std::uint64_t{1} << 31) - 1;

    static int From(std::uint64_t edge) { return static_cast<int>(edge >> 31 & numberMask); }
    static int To(std::uint64_t edge) { return static_cast<int>(edge & numberMask); }
    // The two points, whichever way round.
    static std::uint64_t Joined(std::uint64_t edge) {
        const std::uint64_t from = edge >> 31 & numberMask;
        const std::uint64_t to = edge & numberMask;
        return std::min(from, to) << 31 | std::max(from, to);
    }

    std::vector<std::uint64_t> edges_;
};

class Reader {
  public:
    Model read(std::string_view text) {
        ForEachStatement(text, [&](int line, const std::string& statement) {
            line_ = line;
            words_.clear();
            Words(statement, words_);
            if (words_.empty())
                return;
            if (words_[0] == "v") {
                vertex(words_);
            } else if (words_[0] == "l") {
                polyline(words_);
            } else if (words_[0] == "f") {
                face(words_);
            }
        });
        // Indices may name vertices that the file gives later.
        for (const auto& [index, line] : ahead_) {
            if (index > static_cast<long long>(model_.vertices.size()))
                throw ObjError{line, Concat({"vertex ", std::to_string(index),
                                             " does not exist (the model has ",
                                             std::to_string(model_.vertices.size()), ")"})};
        }
        if (edges_.size() > std::numeric_limits<std::uint32_t>::max())
            throw ObjError{line_, "the model has too many lines"};
        edges_.into(model_);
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

    void vertex(const std::vector<std::string_view>& words) {
        if (words.size() < 4)
            fail("a vertex needs x, y and z");
        model_.vertices.push_back({number(words[1]), number(words[2]), number(words[3])});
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

    void indices(const std::vector<std::string_view>& words, std::size_t least, const char* what) {
        if (words.size() - 1 < least)
            fail(Concat({what, " needs at least ", std::to_string(least), " vertices"}));
        points_.clear();
        for (std::size_t i = 1; i < words.size(); ++i)
            points_.push_back(index(words[i]));
    }

    void polyline(const std::vector<std::string_view>& words) {
        indices(words, 2, "a line");
        for (std::size_t i = 0; i + 1 < points_.size(); ++i)
            edges_.add(points_[i], points_[i + 1], false);
    }

    void face(const std::vector<std::string_view>& words) {
        indices(words, 3, "a face");
        for (std::size_t i = 0; i < points_.size(); ++i) {
            const int from = points_[i];
            const int to = points_[(i + 1) % points_.size()];
            if (from != to)
                edges_.add(from, to, true);
        }
        model_.faces.push_back(points_);
    }

    static constexpr long long maxIndex = 1'000'000'000;

    Model model_;
    Edges edges_;
    std::vector<std::pair<long long, int>> ahead_;  // index, line: each beyond all before
    long long furthestAhead_ = 0;
    std::vector<std::string_view> words_;
    std::vector<int> points_;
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
        if (from < 1 || from > points || to < 1 || to > points) {
            ++obj.linesLeftOut;
            continue;
        }
        obj.text += Concat({"l ", std::to_string(from), " ", std::to_string(to), "\n"});
    }
    return obj;
}

}  // namespace trimensa
