// Change point: every coordinate of the chosen point is asked anew and stored as soon as it is
// accepted.

#include "figure/ChangePoint.h"

#include "figure/EntryChoice.h"

namespace trimensa {

void ChangePoint(Program& program) {
    Console& console = program.console;
    PointTable& points = program.figure.points;
    program.step = Step::changePoint;
    const auto chosen =
        AskEntryToChange(program, "RANGE OF POINTS -- ", "Enter point number to change ",
                         program.figure.pointCount, pointCapacity);
    if (!chosen)
        return;
    // Between 1 and both pointCount and pointCapacity, so it can index the coordinate tables
    // directly.
    const int n = *chosen;

    console.clearScreen();
    // PrintOldValue sets no colour of its own, so this red holds for all three rows.
    console.setColour(Colour::red);
    PrintOldValue(console, "OLD X-", points.x[n]);
    PrintOldValue(console, "OLD Y-", points.y[n]);
    PrintOldValue(console, "OLD Z-", points.z[n]);
    console.newLine();
    console.newLine();
    console.newLine();

    PrintNewValueQuestion(console, "NEW X COORDINATE ");
    // The prompt is empty because the label and answer mark are already on the screen. The answer
    // overwrites the old coordinate at once, which is why all the old values are printed before
    // the first question.
    points.x[n] = console.inputNumber("", Question::bare);
    PrintNewValueQuestion(console, "NEW Y COORDINATE ");
    points.y[n] = console.inputNumber("", Question::bare);
    PrintNewValueQuestion(console, "NEW Z COORDINATE ");
    points.z[n] = console.inputNumber("", Question::bare);
}

}  // namespace trimensa
