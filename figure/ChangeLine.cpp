// Change line: both endpoints of the chosen line are asked anew and stored as soon as each is
// accepted. Any 16-bit point number is taken, whatever points exist.

#include "figure/ChangeLine.h"

#include <cstdint>
#include <string_view>

#include "figure/BoxCharacters.h"
#include "figure/EntryChoice.h"

namespace trimensa {
namespace {

void PrintOld(Console& console, std::string_view label, std::int16_t value) {
    console.print(label);
    console.printNumber(value);
    console.newLine();
}

std::int16_t AskNew(Console& console, std::string_view label) {
    console.setColour(2);
    console.print(label);
    console.setColour(14);
    console.printChar(box::answerMark);
    return console.inputWhole("", Question::bare);
}

}  // namespace

void ChangeLine(Program& program) {
    Console& console = program.console;
    LineTable& lines = program.figure.lines;
    program.step = Step::changeLine;
    const auto chosen =
        AskEntryToChange(program, "RANGE OF LINES -- ", "Enter line number to change ",
                         program.figure.lineCount, lineCapacity);
    if (!chosen)
        return;
    const int n = *chosen;

    console.clearScreen();
    console.setColour(4);
    PrintOld(console, "OLD FROM-", lines.fromPoint[n]);
    PrintOld(console, "OLD TO-", lines.toPoint[n]);
    console.newLine();
    console.newLine();
    console.newLine();

    lines.fromPoint[n] = AskNew(console, "NEW FROM POINT # ");
    lines.toPoint[n] = AskNew(console, "NEW TO POINT # ");
}

}  // namespace trimensa
