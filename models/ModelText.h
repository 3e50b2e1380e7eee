#pragma once
// The text of the model formats that are written as text (ASCII STL, PLY, OFF): lines, the
// words on them and the numbers the words are, with the line each came from for messages.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "text/Concat.h"
#include "text/ExitError.h"
#include "text/FloatChars.h"

namespace trimensa {

// The text without a leading UTF-8 byte-order mark, which some tools write and no reader reads.
inline std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return text;
}

// A piece of a file's text as a message shows it: its first `most` bytes, each control character
// a blank, so that the message stays one line.
inline std::string Shown(std::string_view text, std::size_t most = 40) {
    std::string shown(text.substr(0, most));
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f')
            c = ' ';
    }
    return shown;
}

// The words of a text, apart by white space, one at a time, each with its line.
class TextWords {
  public:
    // `firstLine` numbers the text's first line in messages.
    explicit TextWords(std::string_view text, int firstLine = 1)
        : text_(WithoutByteOrderMark(text)), line_(firstLine) {}

    // The next word on any line; nothing at the end of the text.
    std::optional<std::string_view> next() {
        skipBlanks(true);
        return word();
    }

    // The next word on the current line; nothing at its end.
    std::optional<std::string_view> onLine() {
        skipBlanks(false);
        return word();
    }

    // What is left of the current line, and the words go on after it.
    std::string_view restOfLine() {
        const std::size_t end = std::min(text_.find('\n', at_), text_.size());
        const std::string_view rest = text_.substr(at_, end - at_);
        at_ = end;
        return rest;
    }

    int line() const { return line_; }
    // The bytes after the words read, from the start of the next line.
    std::string_view afterLine() {
        restOfLine();
        if (at_ < text_.size())
            ++at_, ++line_;
        return text_.substr(at_);
    }

    [[noreturn]] void fail(std::string_view what) const {
        throw ExitError{Concat({"line ", std::to_string(line_), ": ", what})};
    }

    float number() {
        const std::optional<std::string_view> word = next();
        if (!word)
            fail("the file ends before all its numbers are read");
        return numberOf(*word);
    }

    float numberOf(std::string_view word) const {
        std::string_view digits = word;
        if (!digits.empty() && digits.front() == '+')
            digits.remove_prefix(1);
        double value = 0;
        const auto [end, error] =
            FloatFromChars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc() || end != digits.data() + digits.size())
            fail(Concat({"'", word, "' is not a number"}));
        const auto single = static_cast<float>(value);
        if (!std::isfinite(single))
            fail(Concat({"the number '", word, "' is out of range"}));
        return single;
    }

    // A whole number from 0 to `most`.
    long long whole(std::string_view word, long long most) const {
        long long value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size() || value < 0 || value > most)
            fail(Concat(
                {"'", word, "' is not a count or a number from 0 to ", std::to_string(most)}));
        return value;
    }

  private:
    void skipBlanks(bool acrossLines) {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '\n') {
                if (!acrossLines)
                    return;
                ++line_;
            } else if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v') {
                return;
            }
            ++at_;
        }
    }

    std::optional<std::string_view> word() {
        const std::size_t start = at_;
        while (at_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[at_])))
            ++at_;
        if (at_ == start)
            return std::nullopt;
        return text_.substr(start, at_ - start);
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int line_;
};

}  // namespace trimensa
