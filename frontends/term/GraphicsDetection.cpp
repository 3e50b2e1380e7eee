/*
 * Decides how the terminal is to show graphics. DetectGraphics reads the window size,
 * FindTerminalPlace adds what the environment tells, and AsksTheTerminal says whether questions
 * are worth sending. If so, they are written and the replies fed to an AnswerReader until the
 * device attributes arrive or the time is up. ChooseGraphics then weighs the request, the place
 * and the answers, and works with empty answers too when nothing was asked or nothing came back.
 */
#include "frontends/term/GraphicsDetection.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string_view>

namespace trimensa {
namespace {

// A cell size a terminal that never tells gets: that of a common 12-point font.
constexpr CellPixels usualCell{10, 20};
// What a terminal may tell: a cell no larger than this, pictures no larger than this, so that a
// wrong answer cannot make the picture take gigabytes.
constexpr int largestCell = 256;
constexpr int largestPicture = 8192;

// A variable that is set but empty counts as not set.
bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != 0;
}

bool IsSet(CellPixels cell) {
    return cell.width > 0 && cell.height > 0;
}

// A write may take just part of the bytes or be interrupted by a signal, so this goes on with the
// rest until all are out. False means the questions may have been sent in part.
bool WriteAll(int output, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(output, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

CellPixels BoundedCell(CellPixels cell) {
    return {std::min(cell.width, largestCell), std::min(cell.height, largestCell)};
}

TerminalPlace FindTerminalPlace(int columns, int lines, int xPixels, int yPixels) {
    TerminalPlace place;
    // A string_view must not be made from a null pointer, so a missing TERM becomes an empty name.
    const std::string_view type = std::getenv("TERM") ? std::getenv("TERM") : "";
    place.multiplexer = Set("TMUX") || Set("STY") || Set("ZELLIJ") || type.starts_with("screen") ||
                        type.starts_with("tmux");
    place.linuxConsole = type == "linux";
    // Terminals count a margin around the text in, which the cells do not fill.
    if (columns > 0 && lines > 0 && xPixels >= columns && yPixels >= lines)
        place.windowCell = {xPixels / columns, yPixels / lines};
    return place;
}

bool AsksTheTerminal(TerminalGraphics asked, const TerminalPlace& place) {
    switch (asked) {
        case TerminalGraphics::braille:
            return false;
        case TerminalGraphics::automatic:
            return !place.multiplexer && !place.linuxConsole;
        default:
            return !IsSet(place.windowCell);  // only the cell size is still unknown
    }
}

std::string QuestionsFor(TerminalGraphics asked, const TerminalPlace& place) {
    const bool automatic = asked == TerminalGraphics::automatic;
    // The cell size is asked for when the window did not tell it. The last argument is true where
    // sixels are possible, automatically or by hand.
    return TerminalQuestions(automatic, !IsSet(place.windowCell),
                             automatic || asked == TerminalGraphics::sixel);
}

GraphicsChoice ChooseGraphics(TerminalGraphics asked, const TerminalPlace& place,
                              const TerminalAnswers& answers, int columns, int lines) {
    GraphicsChoice choice;
    choice.sixelLimit = answers.sixelLimit;
    choice.cell = place.windowCell;
    if (!IsSet(choice.cell))
        choice.cell = answers.cell;
    // The last source is the text area divided by its cells: 800x480 pixels for 80 columns and 24
    // lines gives 10x20. The checks on columns and lines prevent a division by zero.
    if (!IsSet(choice.cell) && IsSet(answers.textArea) && columns > 0 && lines > 0)
        choice.cell = {answers.textArea.width / columns, answers.textArea.height / lines};
    // Noted before the usual size is filled in, since afterwards a guess could not be told from a
    // real answer, and automatic sixels depend on the difference.
    const bool cellKnown = IsSet(choice.cell);
    if (!cellKnown)
        choice.cell = usualCell;
    choice.cell = BoundedCell(choice.cell);
    const auto limit = [](int told) {
        // A limit of 0 or less means none was told and becomes the largest picture; a larger one
        // is cut to it.
        return told > 0 ? std::min(told, largestPicture) : largestPicture;
    };
    choice.sixelLimit = {limit(choice.sixelLimit.width), limit(choice.sixelLimit.height)};
    switch (asked) {
        case TerminalGraphics::automatic:
            // Of what the terminal offers, kitty comes before sixel. A kind asked for by hand
            // skips these tests and is taken as it stands, whatever was answered.
            if (!AsksTheTerminal(asked, place)) {
                choice.kind = TerminalGraphics::braille;
            } else if (answers.kitty) {
                choice.kind = TerminalGraphics::kitty;
            } else if (answers.sixel && cellKnown) {
                // Sixels are drawn pixel for pixel: without the cell's size they cannot fit.
                choice.kind = TerminalGraphics::sixel;
            } else {
                choice.kind = TerminalGraphics::braille;
            }
            break;
        default:
            choice.kind = asked;
    }
    return choice;
}

Detection DetectGraphics(TerminalGraphics asked, int input, int output) {
    // Starting from zeros matters: if the ioctl fails, the size stays 0 and FindTerminalPlace
    // leaves the window's cell unknown.
    winsize size{};
    ioctl(output, TIOCGWINSZ, &size);
    const TerminalPlace place =
        FindTerminalPlace(size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel);
    Detection detection;
    AnswerReader reader;
    if (AsksTheTerminal(asked, place) && WriteAll(output, QuestionsFor(asked, place))) {
        using Clock = std::chrono::steady_clock;
        // One deadline covers all the reads, so a terminal that sends its bytes slowly cannot
        // stretch the wait.
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(answerWaitMs);
        while (!reader.answers().attributes) {
            // Rounding up turns a remaining 0.4 ms into a poll of 1 ms; rounding down would give 0
            // and end the wait early.
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0)
                break;
            pollfd watched{input, POLLIN, 0};
            const int ready = poll(&watched, 1, static_cast<int>(left));
            // After a signal the loop starts again with the time left worked out anew.
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0 || (watched.revents & (POLLHUP | POLLERR | POLLNVAL)))
                break;
            std::array<char, 512> bytes;
            const ssize_t got = read(input, bytes.data(), bytes.size());
            if (got <= 0)
                break;
            reader.feed({bytes.data(), static_cast<std::size_t>(got)});
        }
        reader.finish();
        // Set just where questions went out completely; answers may still come later and then
        // arrive among the user's keys.
        detection.unanswered = !reader.answers().attributes;
    }
    detection.choice = ChooseGraphics(asked, place, reader.answers(), size.ws_col, size.ws_row);
    // Keys typed during the wait were read from the same input, so they are handed back to the
    // caller instead of being lost.
    detection.keys = reader.keys();
    return detection;
}

}  // namespace trimensa
