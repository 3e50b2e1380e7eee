// Change point: every coordinate of the chosen point is asked anew and stored as soon as it is
// accepted.

#include "figure/ChangePoint.h"

#include <string_view>

#include "figure/BoxCharacters.h"
#include "figure/EntryChoice.h"

namespace trimensa {
namespace {

void PrintOld(Console& console, std::string_view label, float value) {
    console.print(label);
    console.printNumber(value);
    console.newLine();
}

float AskNew(Console& console, std::string_view label) {
    console.setColour(2);
    console.print(label);
    console.setColour(14);
    console.printChar(box::answerMark);
    return console.inputNumber("", Question::bare);
}

}  // namespace

void ChangePoint(Program& program) {
    Console& console = program.console;
    PointTable& points = program.figure.points;
    program.step = Step::changePoint;
    const auto chosen =
        AskEntryToChange(program, "RANGE OF POINTS -- ", "Enter point number to change ",
                         program.figure.pointCount, pointCapacity);
    if (!chosen)
        return;
    const int n = *chosen;

    console.clearScreen();
    console.setColour(4);
    PrintOld(console, "OLD X-", points.x[n]);
    PrintOld(console, "OLD Y-", points.y[n]);
    PrintOld(console, "OLD Z-", points.z[n]);
    console.newLine();
    console.newLine();
    console.newLine();

    points.x[n] = AskNew(console, "NEW X COORDINATE ");
    points.y[n] = AskNew(console, "NEW Y COORDINATE ");
    points.z[n] = AskNew(console, "NEW Z COORDINATE ");
}

}  // namespace trimensa
