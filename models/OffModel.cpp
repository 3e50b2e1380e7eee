/*
 * Reads OFF text into a Model in a single pass over its lines. OffLines hands out each line that
 * holds something as a TextWords, and ReadOff takes that line's words in the order the format
 * fixes: keyword, counts, vertices, faces. Corners are checked and stored in the file's own vertex
 * order, so the vertices have to be read first, and WeldVertices may merge equal positions only
 * once the last face is closed. Each failure leaves as an exception, so no half-read model is
 * returned.
 */
#include "models/OffModel.h"

#include <cmath>

#include "models/ModelText.h"
#include "models/ModelVertices.h"
#include "text/Concat.h"
#include "text/ExitError.h"

namespace trimensa {
namespace {

// The lines of the text that hold something, comments cut off, one at a time.
class OffLines {
  public:
    explicit OffLines(std::string_view text) : rest_(WithoutByteOrderMark(text)) {}

    // The next line's words; nothing at the end of the text.
    bool next(TextWords& words) {
        while (!rest_.empty()) {
            // A last line without a newline makes find return npos; both min calls then keep the
            // cut within the text, and rest_ becomes empty, which ends the loop.
            const std::size_t end = std::min(rest_.find('\n'), rest_.size());
            std::string_view line = rest_.substr(0, end);
            rest_.remove_prefix(std::min(end + 1, rest_.size()));
            // Blank and comment lines are counted too, so the number in an error is the one an
            // editor shows.
            ++line_;
            line = line.substr(0, line.find('#'));
            if (line.find_first_not_of(" \t\r\f\v") == std::string_view::npos)
                continue;
            words = TextWords(line, line_);
            return true;
        }
        return false;
    }

    [[noreturn]] void fail(std::string_view what) const {
        throw ExitError{Concat({"line ", std::to_string(line_), ": ", what})};
    }
    int line() const { return line_; }

  private:
    std::string_view rest_;
    int line_ = 0;
};

// The keyword's form: [ST][C][N][4][n]OFF, of which 4 and n (other dimensions) are not read.
bool IsOffKeyword(std::string_view word, bool& otherDimension) {
    // Each part may stand once and in this order: "STCNOFF" is stripped to nothing and accepted,
    // while "NCOFF" loses only its N, keeps "C" and is refused. otherDimension is only ever
    // switched on, and may be set even where the result is false, so test the result first.
    if (!word.ends_with("OFF"))
        return false;
    std::string_view prefix = word.substr(0, word.size() - 3);
    for (const std::string_view part : {"ST", "C", "N", "4", "n"}) {
        if (prefix.starts_with(part)) {
            otherDimension = otherDimension || part == "4" || part == "n";
            prefix.remove_prefix(part.size());
        }
    }
    return prefix.empty();
}

}  // namespace

bool IsOffHeader(std::string_view bytes) {
    // The keyword is looked for in the first 256 bytes only, however large the file. "4OFF" counts
    // as a header here too, so that ReadOff can refuse it with a message of its own.
    TextWords words(bytes.substr(0, 256));
    const std::optional<std::string_view> first = words.next();
    bool otherDimension = false;
    return first && IsOffKeyword(*first, otherDimension);
}

Model ReadOff(std::string_view bytes) {
    OffLines lines(bytes);
    TextWords words{""};
    if (!lines.next(words))
        throw ExitError{"it is empty"};
    bool otherDimension = false;
    const std::optional<std::string_view> keyword = words.onLine();
    if (!keyword || !IsOffKeyword(*keyword, otherDimension))
        lines.fail("it does not start with OFF");
    if (otherDimension)
        lines.fail("only OFF models of three dimensions are read");
    // The counts may follow the keyword, as in "OFF 8 6 12", or stand on the next line that holds
    // something; this same word is where "BINARY" would be. The third count, the edges, is not
    // read.
    std::optional<std::string_view> count = words.onLine();
    if (count == std::string_view("BINARY"))
        lines.fail("binary OFF is not read, only OFF as text");
    if (!count) {  // the counts on a line of their own
        if (!lines.next(words))
            lines.fail("the counts of vertices and faces are missing");
        count = words.onLine();
    }
    const std::optional<std::string_view> faceCount = words.onLine();
    if (!count || !faceCount)
        lines.fail("the counts of vertices and faces are missing");
    // A vertex or a face takes at least two bytes: counts beyond the file are refused at once.
    const long long most = static_cast<long long>(bytes.size() / 2);
    const auto vertices = static_cast<std::size_t>(words.whole(*count, most));
    const auto faces = static_cast<std::size_t>(words.whole(*faceCount, most));
    Model model;
    model.vertices.reserve(vertices);
    for (std::size_t n = 0; n < vertices; ++n) {
        if (!lines.next(words))
            lines.fail(Concat({"the file ends after ", std::to_string(n), " of its ",
                               std::to_string(vertices), " vertices"}));
        Vertex v{};
        // Only three words are taken; normals or colours after them are dropped when the next line
        // replaces `words`.
        for (float& c : v) {
            const std::optional<std::string_view> word = words.onLine();
            if (!word)
                lines.fail("a vertex needs x, y and z");
            c = words.numberOf(*word);
        }
        model.vertices.push_back(v);
    }
    for (std::size_t n = 0; n < faces; ++n) {
        if (!lines.next(words))
            lines.fail(Concat({"the file ends after ", std::to_string(n), " of its ",
                               std::to_string(faces), " faces"}));
        const std::optional<std::string_view> corners = words.onLine();
        const auto size = static_cast<std::size_t>(words.whole(*corners, most));
        for (std::size_t i = 0; i < size; ++i) {
            const std::optional<std::string_view> index = words.onLine();
            if (!index) {
                model.faces.abandon();
                lines.fail(Concat({"a face of ", std::to_string(size), " corners gives fewer"}));
            }
            // The file counts vertices from 0 and the model's faces from 1: with 8 vertices, 7 is
            // the highest index taken, and it is stored as 8.
            const long long corner = words.whole(*index, static_cast<long long>(vertices) - 1);
            model.faces.addCorner(static_cast<int>(corner) + 1);
        }
        model.faces.closeWithoutRepeats();
    }
    return WeldVertices(std::move(model));
}

}  // namespace trimensa
