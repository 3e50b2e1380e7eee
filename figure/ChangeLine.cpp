// Change line: both endpoints of the chosen line are asked anew and stored as soon as each is
// accepted. Any 16-bit point number is taken, whatever points exist.

#include "figure/ChangeLine.h"

#include "figure/EntryChoice.h"

namespace trimensa {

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
    console.setColour(Colour::red);
    PrintOldValue(console, "OLD FROM-", lines.fromPoint[n]);
    PrintOldValue(console, "OLD TO-", lines.toPoint[n]);
    console.newLine();
    console.newLine();
    console.newLine();

    PrintNewValueQuestion(console, "NEW FROM POINT # ");
    lines.fromPoint[n] = console.inputWhole("", Question::bare);
    PrintNewValueQuestion(console, "NEW TO POINT # ");
    lines.toPoint[n] = console.inputWhole("", Question::bare);
}

}  // namespace trimensa
