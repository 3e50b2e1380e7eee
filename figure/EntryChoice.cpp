/*
 * Shows the valid range, asks for an entry number and returns it or sounds the refusal tone; two
 * helpers print the old values and the questions for new ones.
 */
#include "figure/EntryChoice.h"

#include "console/BoxCharacters.h"
#include "text/Whole16.h"

namespace trimensa {

std::optional<int> AskEntryToChange(Program& program, std::string_view rangeLabel,
                                    std::string_view question, int count, int capacity) {
    Console& console = program.console;
    console.setColour(Colour::lightGrey);
    console.clearScreen();
    console.setColour(Colour::red);
    console.print(rangeLabel);
    console.printNumber(1);
    console.print(",");
    console.printNumber(static_cast<float>(count));
    console.newLine();
    console.newLine();
    console.newLine();

    console.setColour(Colour::lightGrey);
    console.print(question);
    console.setColour(Colour::yellow);
    console.printChar(box::answerMark);
    console.setColour(Colour::blue);
    const float typed = console.inputNumber(" ", Question::bare);
    // The count is compared with the number as typed: with 5 entries, 5.4 is refused though it
    // would round to 5. The capacity is compared with the rounded number: a capacity of 100
    // refuses 100.5, which rounds to 101. With a count of 0 no number passes.
    if (typed < 1 || typed > static_cast<float>(count) || RoundHalfAway(typed) > capacity) {
        program.refusalTone();
        return std::nullopt;
    }
    return ToWhole16(typed);
}

void PrintOldValue(Console& console, std::string_view label, float value) {
    console.print(label);
    console.printNumber(value);
    console.newLine();
}

void PrintNewValueQuestion(Console& console, std::string_view label) {
    console.setColour(Colour::green);
    console.print(label);
    console.setColour(Colour::yellow);
    console.printChar(box::answerMark);
}

}  // namespace trimensa
