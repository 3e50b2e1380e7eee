/*
 * Answers a measure typed in the page by turning its words into a MeasureAsked for MeasureLines.
 * The first word picks the kind: all, line, or else a list of point numbers. The numbers stay text
 * here, and an ExitError thrown while measuring becomes a refused answer like those of the checks
 * before it.
 */
#include "frontends/web/app/PageMeasure.h"

#include <vector>

#include "figure/MeasureLines.h"
#include "text/ExitError.h"

namespace trimensa {
namespace {

std::vector<std::string> Words(std::string_view typed) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : typed) {
        if (c == ' ' || c == ',' || c == '\t' || c == '\n') {
            // Separators in a row make no empty words: "3, 7" gives "3" and "7".
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

bool IsWord(const std::string& word, std::string_view name) {
    const std::string_view bare =
        std::string_view(word).starts_with("--") ? std::string_view(word).substr(2) : word;
    if (bare.size() != name.size())
        return false;
    for (std::size_t i = 0; i < bare.size(); ++i) {
        // Setting bit 0x20 makes a capital small ('A', 0x41, becomes 'a', 0x61), so name must be
        // given in small letters.
        if ((bare[i] | 0x20) != name[i])
            return false;
    }
    return true;
}

}  // namespace

std::string PageMeasure(const Program& program, std::string_view typed) {
    if (!program.figure.figurePresent)
        return "refused There is no figure to measure yet: make or load one first";
    std::vector<std::string> words = Words(typed);
    MeasureAsked asked;
    if (!words.empty() && IsWord(words[0], "all")) {
        if (words.size() > 1)
            return "refused measure: all is a measure of its own: give no numbers with it";
        asked.kind = MeasureAsked::Kind::all;
    } else if (!words.empty() && IsWord(words[0], "line")) {
        if (words.size() != 2)
            return "refused measure: line takes one line number, as in line 5";
        asked.kind = MeasureAsked::Kind::line;
        asked.numbers = {words[1]};
    } else {
        // An empty field comes here too, with no numbers; their count is not checked before
        // MeasureLines.
        asked.numbers = std::move(words);
    }
    try {
        return "lines\n" + MeasureLines(program.figure, asked, FigureScale{});
    } catch (const ExitError& refused) {
        return "refused " + refused.message;
    }
}

}  // namespace trimensa
