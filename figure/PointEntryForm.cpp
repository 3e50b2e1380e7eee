// The point entry form. Every point is asked on the same rows (10 to 14), over the previous one;
// the blanks after each answer mark clear where the previous answer began.

#include "figure/PointEntryForm.h"

#include <string>
#include <string_view>

#include "console/TextToNumber.h"
#include "figure/BoxCharacters.h"
#include "figure/EntryFormBox.h"
#include "figure/QuitAnswer.h"

namespace trimensa {
namespace {

constexpr int numberRow = 10;
constexpr int answerColumn = 16;

// A red label, the yellow answer mark with blanks after it, the cursor where the prompt goes and
// the colour of the answer.
void PrintQuestion(Console& console, std::string_view label, int blanks) {
    console.setColour(4);
    console.print(label);
    console.setColour(14);
    console.printChar(box::answerMark);
    console.print(std::string(blanks, ' '));
    console.locateColumn(answerColumn);
    console.setColour(7);
}

void PrintPointNumber(Console& console, int number) {
    console.locate(numberRow, 1);
    console.setColour(7);
    console.print("POINT #");
    console.setColour(15);
    console.printNumber(static_cast<float>(number));
    console.newLine();
    console.newLine();
}

}  // namespace

void PointEntryForm(Program& program) {
    Console& console = program.console;
    Figure& figure = program.figure;
    program.step = Step::createPoints;
    console.setColour(7);
    console.clearScreen();
    DrawEntryFormBox(console, "    Type -Q- or -Quit- to end points    ");

    for (;;) {
        PrintPointNumber(console, figure.pointCount + 1);
        PrintQuestion(console, "X-COORDINATE  ", 4);
        const std::string answer = console.inputText(" ", Question::bare);
        if (IsQuitAnswer(answer))
            return;
        if (figure.pointsFull()) {
            program.refusalTone();  // nothing is written past the table; ask again
            continue;
        }
        const int n = ++figure.pointCount;
        figure.points.x[n] = TextToNumber(answer);

        PrintQuestion(console, "Y-COORDINATE  ", 5);
        figure.points.y[n] = console.inputNumber(" ", Question::bare);

        PrintQuestion(console, "Z-COORDINATE ", 4);
        figure.points.z[n] = console.inputNumber(" ", Question::bare);
    }
}

}  // namespace trimensa
