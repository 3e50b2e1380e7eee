// The point entry form. Every point is asked on the same rows (10 to 14), over the previous one;
// the blanks after each answer mark clear where the previous answer began.

#include "figure/PointEntryForm.h"

#include <string>
#include <string_view>

#include "figure/EntryFormLayout.h"
#include "figure/QuitAnswer.h"
#include "text/TextToNumber.h"

namespace trimensa {
namespace {

constexpr int promptColumn = 16;  // the prompt's blank; answers are typed from column 17

// Asks one coordinate in white after the question's label.
void PrintQuestion(Console& console, std::string_view label, int blanks) {
    PrintEntryQuestion(console, label, blanks, promptColumn);
    console.setColour(Colour::lightGrey);
}

}  // namespace

void PointEntryForm(Program& program) {
    Console& console = program.console;
    Figure& figure = program.figure;
    program.step = Step::createPoints;
    console.setColour(Colour::lightGrey);
    console.clearScreen();
    DrawEntryFormBox(console, "    Type -Q- or -Quit- to end points    ");

    for (;;) {
        PrintEntryNumber(console, "POINT #", figure.pointCount + 1);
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
