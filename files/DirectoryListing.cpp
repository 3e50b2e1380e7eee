// Directory: asks for a drive letter, shows the answer in a heading, and lists every file name of
// that drive six to a row. An answer that names no drive asks again under the heading; a drive
// that lists nothing is the error handler's ("BAD DISK OR DIRECTORY." and the main menu).

#include "files/DirectoryListing.h"

#include <array>
#include <optional>
#include <string_view>

namespace trimensa {
namespace {

constexpr Colour headingColour = Colour::red;
constexpr Colour listColour = Colour::yellow;

struct DriveRow {
    std::string_view upper;
    std::string_view lower;
    std::string_view pattern;
};

constexpr std::array<DriveRow, 4> driveTable{{
    {"A", "a", "A:*.*"},
    {"B", "b", "B:*.*"},
    {"C", "c", "C:*.*"},
    {"D", "d", "D:*.*"},
}};

std::optional<std::string_view> PatternOf(std::string_view answer) {
    for (const DriveRow& row : driveTable) {
        if (answer == row.upper || answer == row.lower)
            return row.pattern;
    }
    return std::nullopt;
}

}  // namespace

void DirectoryListing(Program& program) {
    Console& console = program.console;
    program.step = Step::directoryAsk;
    console.setColour(Colour::lightGrey);
    console.clearScreen();
    console.setColour(headingColour);

    std::optional<std::string_view> pattern;
    while (!pattern) {
        const std::string answer =
            console.inputText("ENTER WHICH DIRECTORY YOU WISH: (A,B,C,D):", Question::bare);
        console.clearScreen();
        console.setColour(headingColour);
        console.print("====== DIRECTORY OF DISK DRIVE ");
        console.print(answer);
        console.print(" ======");
        for (int i = 0; i < 4; ++i)
            console.newLine();
        program.recoveryArmed = true;
        console.setColour(listColour);
        pattern = PatternOf(answer);
    }

    program.step = Step::directoryList;
    console.printDirectory(*pattern);
    program.step = Step::directoryAsk;

    for (int i = 0; i < 6; ++i)
        console.newLine();
    console.setColour(headingColour);
    console.inputText("PRESS ENTER TO CONTINUE.", Question::bare);
}

}  // namespace trimensa
