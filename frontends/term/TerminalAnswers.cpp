#include "frontends/term/TerminalAnswers.h"

#include <charconv>
#include <vector>

namespace trimensa {
namespace {

constexpr char escape = '\x1b';
// Longer than any answer asked for: what it is, is no answer.
constexpr std::size_t longestAnswer = 256;

// The numbers of a parameter string "6;18;9" (an empty one counts as 0).
std::vector<int> Numbers(std::string_view text) {
    std::vector<int> numbers;
    for (;;) {
        const std::size_t end = std::min(text.find(';'), text.size());
        // from_chars leaves this 0 for a number too large for an int, just as for an empty one.
        int value = 0;
        std::from_chars(text.data(), text.data() + end, value);
        numbers.push_back(value);
        if (end == text.size())
            return numbers;
        text.remove_prefix(end + 1);
    }
}

bool IsParameterText(std::string_view text) {
    return text.find_first_not_of("0123456789;") == std::string_view::npos;
}

}  // namespace

std::string TerminalQuestions(bool askKitty, bool askCellSize, bool askSixelLimit) {
    std::string questions;
    if (askKitty)
        questions +=
            "\x1b_Gi=" + std::to_string(kittyQueryImage) + ",s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
    if (askCellSize)
        questions += "\x1b[16t\x1b[14t";
    if (askSixelLimit)
        questions += "\x1b[?2;1S";
    return questions + "\x1b[c";
}

bool IsKeyboardSequence(std::string_view sequence) {
    if (sequence.size() < 3 || sequence[0] != escape || sequence[1] != '[')
        return false;
    // ESC [ A, ESC [ 1;5C, ESC [ 2~, ESC [ 15;2~, ESC [ Z: digits and ';' only, then the key.
    return IsParameterText(sequence.substr(2, sequence.size() - 3)) &&
           std::string_view("ABCDEFGHPQRSZ~").find(sequence.back()) != std::string_view::npos;
}

void AnswerReader::feed(std::string_view bytes) {
    for (char byte : bytes)
        feedByte(byte);
}

void AnswerReader::finish() {
    // Cut short: keys, unless it was longer than anyone types between two answers.
    if (!overlong_)
        keys_ += pending_;
    clear();
}

void AnswerReader::clear() {
    pending_.clear();
    overlong_ = false;
    stringEscape_ = false;
}

void AnswerReader::keep(char byte) {
    if (pending_.size() < longestAnswer)
        pending_ += byte;
    else
        overlong_ = true;
}

void AnswerReader::feedByte(char byte) {
    if (pending_.empty()) {
        if (byte == escape)
            pending_ += byte;
        else
            keys_ += byte;
        return;
    }
    if (pending_.size() == 1) {
        pending_ += byte;
        if (std::string_view("[P]_X^").find(byte) == std::string_view::npos)
            finish();  // an escape and a key, not an answer
        return;
    }
    if (pending_[1] != '[') {
        // A control string: anything up to ESC \ (an operating system command also ends at BEL).
        if (stringEscape_) {
            stringEscape_ = false;
            if (byte == '\\') {
                keep(byte);
                takeSequence();
                return;
            }
            // Another sequence begins: the string broke off, and was no key.
            clear();
            pending_ += escape;
            feedByte(byte);
            return;
        }
        stringEscape_ = byte == escape;
        keep(byte);
        if (byte == '\a' && pending_[1] == ']')
            takeSequence();
        return;
    }
    // A control sequence: parameters and intermediates, then its final byte.
    const auto code = static_cast<unsigned char>(byte);
    if (code >= 0x20 && code <= 0x3f) {
        keep(byte);
    } else if (code >= 0x40 && code <= 0x7e) {
        keep(byte);
        takeSequence();
    } else {
        finish();  // broken off: what came was keys
        feedByte(byte);
    }
}

void AnswerReader::takeSequence() {
    const std::string_view sequence = pending_;
    if (overlong_) {
        clear();  // no answer asked for, and no key
        return;
    }
    bool answer = sequence[1] != '[';  // a control string is never typed
    if (sequence[1] == '_') {
        // ESC _ G i=31;OK ESC \  (or an error message instead of OK).
        const std::string_view body = sequence.substr(2, sequence.size() - 4);
        const std::string name = "Gi=" + std::to_string(kittyQueryImage);
        if (body.starts_with(name)) {
            answer = true;
            const std::size_t semicolon = body.find(';');
            answers_.kitty =
                semicolon != std::string_view::npos && body.substr(semicolon + 1).starts_with("OK");
        }
    } else if (sequence[1] == '[') {
        const char final = sequence.back();
        const bool privateMarker = sequence.size() > 3 && sequence[2] == '?';
        const std::string_view parameters =
            sequence.substr(privateMarker ? 3 : 2, sequence.size() - (privateMarker ? 4 : 3));
        if (IsParameterText(parameters)) {
            const std::vector<int> numbers = Numbers(parameters);
            if (privateMarker && final == 'c') {
                answer = true;
                answers_.attributes = true;
                for (std::size_t i = 1; i < numbers.size(); ++i)
                    answers_.sixel |= numbers[i] == 4;
            } else if (privateMarker && final == 'S' && numbers.size() == 4 && numbers[0] == 2) {
                answer = true;
                if (numbers[1] == 0)
                    answers_.sixelLimit = {numbers[2], numbers[3]};
            } else if (!privateMarker && final == 't' && numbers.size() == 3 &&
                       (numbers[0] == 6 || numbers[0] == 4)) {
                answer = true;
                (numbers[0] == 6 ? answers_.cell : answers_.textArea) = {numbers[2], numbers[1]};
            }
        }
    }
    // What no question asked for is no key either, unless a keyboard sends it.
    if (!answer && IsKeyboardSequence(sequence))
        keys_ += pending_;
    clear();
}

}  // namespace trimensa
