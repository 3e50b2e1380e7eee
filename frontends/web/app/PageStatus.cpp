/*
 * Puts the program's state into words without changing it: one word for the question it waits at,
 * and one line that describes the picture. The word comes first from the program's step; where one
 * step covers several questions or waits, the text on the screen around the cursor decides between
 * them. The line is built from the figure's counts and the view's scale and last turn, and only in
 * graphics mode. The answers about the place are views of string literals, so they stay valid
 * after the call.
 */
#include "frontends/web/app/PageStatus.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "text/Concat.h"

namespace trimensa {
namespace {

// A number as a person reads it, to six digits: "3", "3.5", "-20", "0.523599".
std::string Number(float value) {
    std::array<char, 32> text{};
    // %g drops trailing zeros and turns to an exponent for large values: 1234567 gives
    // "1.23457e+06". The longest float takes about a dozen characters, well inside the 32.
    const int length = std::snprintf(text.data(), text.size(), "%g", static_cast<double>(value));
    // A negative length is snprintf's sign of failure; it becomes an empty string instead of a
    // huge size.
    return std::string(text.data(), static_cast<std::size_t>(std::max(length, 0)));
}

// Only exactly 1 takes the singular: "1 point", but "0 points".
std::string Count(int count, std::string_view one, std::string_view many) {
    return Concat({std::to_string(count), " ", count == 1 ? one : many});
}

// Whether the row holds the text.
bool RowHolds(const TextScreen& screen, int row, std::string_view text) {
    // AtContinue asks for the row above the cursor, which is row 0 when the cursor is on the
    // first.
    if (row < 1)
        return false;
    std::array<char, TextScreen::maxColumns> cells{};
    // Screen columns count from 1, the array from 0.
    for (int column = 1; column <= screen.columns(); ++column)
        cells[static_cast<std::size_t>(column - 1)] =
            static_cast<char>(screen.cell(row, column).character);
    // Only the screen's own width is searched, so a text that wraps onto the next row is not
    // found.
    const std::string_view line(cells.data(), static_cast<std::size_t>(screen.columns()));
    return line.find(text) != std::string_view::npos;
}

// Whether the row the cursor is on holds the text: the question the program waits at.
bool CursorRowHolds(const Console& console, std::string_view text) {
    return RowHolds(console.textScreen(), console.textScreen().row(), text);
}

// A key or Enter that only goes on: after a load, a save or a listing of names, and after an
// error's message. The wait is on the row under the words, or on theirs.
bool AtContinue(const Console& console) {
    const TextScreen& screen = console.textScreen();
    // With the cursor on row 5, rows 5 and 4 are searched.
    for (const int row : {screen.row(), screen.row() - 1}) {
        if (RowHolds(screen, row, "PRESS ENTER TO CONTINUE") ||
            RowHolds(screen, row, "PRESS ANY KEY TO CONTINUE"))
            return true;
    }
    return false;
}

std::string_view DirectionName(int code) {
    // The empty name at 0 lets the codes 1 to 6 index directly: 4 is "R". Any other code gives ""
    // and never reaches the array.
    constexpr std::array<std::string_view, 7> names{"", "U", "D", "L", "R", "C", "CC"};
    return code >= 1 && code <= 6 ? names[static_cast<std::size_t>(code)] : "";
}

}  // namespace

std::string_view PagePlace(const Program& program) {
    const Console& console = program.console;
    switch (program.step) {
        case Step::startUp:
        case Step::titleScreen:
            return "title";
        case Step::createPoints:
            return "points";
        case Step::createLines:
            return "lines";
        case Step::editMenu:
            return "edit";
        case Step::pointListing:
        case Step::lineListing:
            return "listing";
        case Step::changePoint:
        case Step::changeLine:
            return "change";
        case Step::scaleCommand:
            return "scale";
        case Step::rotateCommand:
            // Both questions of a turn share this step; only the words on the cursor's row tell
            // the direction from the angle.
            return CursorRowHolds(console, "ROTATE:") ? "turn" : "angle";
        case Step::angleUnitToggle:
            return "unit";
        case Step::colourCommand:
            return "colour";
        case Step::helpMenu:
            return "help";
        case Step::helpOpen:
        case Step::helpPager:
            return CursorRowHolds(console, "END OF FILE") ? "help-end" : "help-page";
        case Step::saveAsk:
        case Step::saveOpen:
        case Step::saveWrite:
            return AtContinue(console) ? "continue" : "save";
        case Step::loadAsk:
        case Step::loadOpen:
        case Step::loadRead:
            return AtContinue(console) ? "continue" : "load";
        case Step::directoryAsk:
        case Step::directoryList:
            return AtContinue(console) ? "continue" : "directory";
        case Step::endProgram:
            return "end";
        case Step::resetBounds:
        case Step::measureBounds:
        case Step::centreFigure:
        case Step::transformPass:
        case Step::screenSetup:
        case Step::drawLines:
        case Step::rerunCheck:
        case Step::viewWait:
        case Step::moveCommand:
            return "view";
        case Step::errorRecovery:
            // Until the message's wait is on the screen, an error counts as the menu.
            return AtContinue(console) ? "continue" : "menu";
        case Step::mainMenu:
        case Step::clearMemory:
            break;
    }
    return "menu";
}

std::string PictureDescription(const Program& program) {
    if (program.console.mode() != ScreenMode::graphics)
        return "";
    const Figure& figure = program.figure;
    const ViewState& view = program.view;
    const std::string name =
        program.figureName.empty() ? "A figure not saved yet" : program.figureName;
    // A last turn with code 0 stands for no turn.
    std::string turn = "not turned yet";
    if (view.lastTurn.code != 0) {
        // Code 5, angle 0.5 and a unit other than degrees give "last turn C 0.5 radians".
        turn = Concat({"last turn ", DirectionName(view.lastTurn.code), " ",
                       Number(view.lastTurn.angle),
                       view.lastTurn.unit == AngleUnit::degrees ? " degrees" : " radians"});
    }
    return Concat({name, ": ", Count(figure.pointCount, "point", "points"), ", ",
                   Count(figure.lineCount, "line", "lines"), ", scale ", Number(view.scaleFactor),
                   ", ", turn});
}

}  // namespace trimensa
