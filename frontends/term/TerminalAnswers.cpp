/*
 * Writes the questions for the terminal and sorts the bytes that come back into answers and keys.
 * Each byte goes through feedByte, which adds it to the keys or, from an escape on, gathers it in
 * pending_; takeSequence then records a completed sequence as an answer or appends it whole to the
 * keys, so that what is not recognised keeps its place among them. finish has to follow the last
 * byte, or a sequence still held would be missing from keys().
 */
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

void AnswerReader::feed(std::string_view bytes) {
    for (char byte : bytes)
        feedByte(byte);
}

void AnswerReader::finish() {
    keys_ += pending_;
    pending_.clear();
}

void AnswerReader::feedByte(char byte) {
    if (pending_.empty()) {
        if (byte == escape)
            pending_ += byte;
        else
            keys_ += byte;
        return;
    }
    const bool apc = pending_.size() >= 2 && pending_[1] == '_';
    if (pending_.size() == 1) {
        pending_ += byte;
        if (byte != '[' && byte != '_')
            finish();  // an escape and a key, not an answer
        return;
    }
    // The byte that finds the buffer full is read afresh, so an escape here still begins a new
    // sequence.
    if (pending_.size() == longestAnswer) {
        finish();
        feedByte(byte);
        return;
    }
    if (apc) {
        pending_ += byte;
        // The terminator is two bytes, so a backslash ends the sequence only straight after an
        // escape.
        if (byte == '\\' && pending_[pending_.size() - 2] == escape)
            takeSequence();
        return;
    }
    // A control sequence: parameters and intermediates, then its final byte.
    const auto code = static_cast<unsigned char>(byte);
    if (code >= 0x20 && code <= 0x3f) {
        pending_ += byte;
    } else if (code >= 0x40 && code <= 0x7e) {
        pending_ += byte;
        takeSequence();
    } else {
        // A new escape comes here too: the unfinished sequence goes to the keys, and the escape
        // begins the next one.
        finish();  // broken off: what came was keys
        feedByte(byte);
    }
}

void AnswerReader::takeSequence() {
    const std::string_view sequence = pending_;
    bool answer = false;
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
    } else {
        const char final = sequence.back();
        const bool privateMarker = sequence.size() > 3 && sequence[2] == '?';
        // Cuts off the introducer, the marker and the final byte: ESC [ ? 62;4 c is eight bytes,
        // of which four from index 3 on are left, "62;4".
        const std::string_view parameters =
            sequence.substr(privateMarker ? 3 : 2, sequence.size() - (privateMarker ? 4 : 3));
        if (IsParameterText(parameters)) {
            const std::vector<int> numbers = Numbers(parameters);
            if (privateMarker && final == 'c') {
                answer = true;
                answers_.attributes = true;
                // The first number is the terminal's class, not a feature: 62;4 sets sixel, a lone
                // 4 does not.
                for (std::size_t i = 1; i < numbers.size(); ++i)
                    answers_.sixel |= numbers[i] == 4;
            } else if (privateMarker && final == 'S' && numbers.size() == 4 && numbers[0] == 2) {
                answer = true;
                // A status other than 0 leaves the limit untold, yet the sequence still counts as
                // an answer and stays out of the keys.
                if (numbers[1] == 0)
                    answers_.sixelLimit = {numbers[2], numbers[3]};
            } else if (!privateMarker && final == 't' && numbers.size() == 3 &&
                       (numbers[0] == 6 || numbers[0] == 4)) {
                // The height comes before the width: 6;18;9 is stored in cell as {9, 18}.
                answer = true;
                (numbers[0] == 6 ? answers_.cell : answers_.textArea) = {numbers[2], numbers[1]};
            }
        }
    }
    if (!answer)
        keys_ += pending_;
    pending_.clear();
}

}  // namespace trimensa
