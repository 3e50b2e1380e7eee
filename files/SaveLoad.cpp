// Save and Load: a bare name is asked for (one with a point is refused), eight characters of it
// and ".FIG" name the file, the error handler is armed just before the open, and the figure
// goes to or comes from the file in its text format. A failed open, and any failure of a save
// until its file is in place, is the handler's ("FILE NOT FOUND." and the main menu, the figure
// kept). A file that is no figure (one that ends before its counts are satisfied, one whose
// counts or endpoints the tables cannot hold) gets the same message with its own second line,
// and the figure in memory stays as it was.

#include "files/SaveLoad.h"

#include "files/FigureFile.h"
#include "files/FigureFileName.h"
#include "program/FileStepMessage.h"

namespace trimensa {
namespace {

constexpr Colour promptColour = Colour::red;
constexpr Colour saveNameColour = Colour::yellow;
constexpr Colour textColour = Colour::lightGrey;

void PrintLine(Console& console, std::string_view text) {
    console.print(text);
    console.newLine();
}

void EmptyLines(Console& console, int count) {
    for (int i = 0; i < count; ++i)
        console.newLine();
}

bool HasExtension(std::string_view typed) {
    return typed.find('.') != std::string_view::npos;
}

enum class Direction { save, load };

// The guarded open, armed just before. Any failure here (a name that is not a DOS name, ".FIG"
// alone included) is the handler's "FILE NOT FOUND.". A load of a name the current drive does not
// hold also looks in the installed data folder, so the sample figures load wherever the program
// runs.
void OpenGuarded(Program& program, const std::string& fileName, Direction direction) {
    program.recoveryArmed = true;
    program.step = direction == Direction::save ? Step::saveOpen : Step::loadOpen;
    if (direction == Direction::save) {
        program.console.openForWrite(fileName);
    } else {
        program.console.openForRead(fileName, Fallback::dataFolder);
    }
}

std::string AskSaveName(Console& console) {
    for (;;) {
        console.setColour(textColour);
        console.clearScreen();
        console.setColour(promptColour);
        console.print("ENTER NAME OF FILE TO CALL THIS SHAPE: ");
        console.setColour(saveNameColour);
        std::string typed = console.inputText("", Question::bare);
        if (!HasExtension(typed))
            return typed;
        EmptyLines(console, 2);
        PrintLine(console, "ERROR----DON'T ADD ANY EXTENSIONS TO FILE.");
        EmptyLines(console, 2);
        console.inputText("PRESS ENTER TO CONTINUE:", Question::marked);
    }
}

std::string AskLoadName(Console& console) {
    for (;;) {
        console.setColour(textColour);
        console.clearScreen();
        console.setColour(promptColour);
        std::string typed = console.inputText("ENTER NAME OF FILE TO LOAD :", Question::bare);
        if (!HasExtension(typed))
            return typed;
        EmptyLines(console, 2);
        PrintLine(console, "ERROR----DON'T ADD ANY EXTENSION TO FILE.");
        EmptyLines(console, 2);
        console.inputText("PRESS ENTER TO CONTINUE.", Question::bare);
    }
}

// The reading of Load once the name is known; false when the file is refused. A file that ends
// too early fails here with 62, which the handler reports as no figure.
bool LoadFromFile(Program& program, const std::string& typedName) {
    const std::string fileName = LoadFileName(typedName);
    OpenGuarded(program, fileName, Direction::load);
    program.step = Step::loadRead;
    if (ReadFigureFile(program.console, program.figure) == FigureFileVerdict::refused) {
        ShowFileStepMessage(program.console, "FILE IS NOT A FIGURE OR IS TOO LARGE.");
        return false;
    }
    program.figure.figurePresent = true;
    program.figureName = fileName;
    return true;
}

}  // namespace

void SaveFigure(Program& program) {
    Console& console = program.console;
    program.step = Step::saveAsk;
    const std::string fileName = SaveFileName(AskSaveName(console));
    OpenGuarded(program, fileName, Direction::save);
    program.step = Step::saveWrite;
    WriteFigureFile(console, program.figure);
    program.figureName = fileName;

    console.clearScreen();
    console.setColour(textColour);
    PrintLine(console, "FILE SAVED......");
    EmptyLines(console, 2);
    console.inputText("PRESS ENTER TO CONTINUE.", Question::bare);
}

bool LoadFigureNamed(Program& program, const std::string& typedName) {
    program.step = Step::loadAsk;
    return LoadFromFile(program, typedName);
}

void LoadFigure(Program& program) {
    Console& console = program.console;
    program.step = Step::loadAsk;
    if (!LoadFromFile(program, AskLoadName(console)))
        return;

    console.setColour(textColour);
    console.clearScreen();
    PrintLine(console, "FILE LOADED....");
    EmptyLines(console, 2);
    console.inputText("PRESS ENTER TO CONTINUE:", Question::bare);
}

}  // namespace trimensa
