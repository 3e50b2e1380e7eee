// The line entry form. Every line is asked on the same rows (10 to 13), over the previous one.
// The FROM answer is text read leniently; a number that cannot be a 16-bit point number is
// refused the way the Console refuses an out-of-range TO answer, so that a slip of the keyboard
// cannot end the program and lose the unsaved figure.

#include "figure/LineEntryForm.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "figure/EntryFormLayout.h"
#include "figure/QuitAnswer.h"
#include "text/TextToNumber.h"
#include "text/Whole16.h"

namespace trimensa {
namespace {

enum class FromOutcome { quit, refused, point };

struct FromAnswer {
    FromOutcome outcome = FromOutcome::quit;
    std::int16_t point = 0;
};

// Reads the FROM answer in place (the question is already printed), asking again below after
// "Overflow" and "?Redo from start" while its number is out of the 16-bit range.
FromAnswer ReadFromAnswer(Program& program) {
    Console& console = program.console;
    for (;;) {
        const std::string answer = console.inputText("", Question::bare);
        if (IsQuitAnswer(answer))
            return {FromOutcome::quit};
        if (program.figure.linesFull())
            return {FromOutcome::refused};
        if (const std::optional<std::int16_t> point = Whole16(TextToNumber(answer)))
            return {FromOutcome::point, *point};
        console.printRedoFromStart(RedoCause::overflow);
    }
}

}  // namespace

void LineEntryForm(Program& program) {
    Console& console = program.console;
    Figure& figure = program.figure;
    program.step = Step::createLines;
    console.setColour(Colour::lightGrey);
    console.clearScreen();
    DrawEntryFormBox(console, "    Type -Q- or -Quit- to end lines     ");

    for (;;) {
        PrintEntryNumber(console, "LINE #", figure.lineCount + 1);
        PrintEntryQuestion(console, "FROM POINT #  ", 4, 16);  // typed in yellow
        const FromAnswer from = ReadFromAnswer(program);
        if (from.outcome == FromOutcome::quit)
            return;
        if (from.outcome == FromOutcome::refused) {
            program.refusalTone();  // nothing is written past the table; ask again
            continue;
        }
        const int n = ++figure.lineCount;
        figure.lines.fromPoint[n] = from.point;

        PrintEntryQuestion(console, "TO POINT #  ", 5, 14);
        figure.lines.toPoint[n] = console.inputWhole(" ", Question::bare);
    }
}

}  // namespace trimensa
