/*
 * Closes the files before it prints anything, then holds the message on the screen through a text
 * input whose answer is dropped.
 */
#include "program/FileStepMessage.h"

namespace trimensa {

void ShowFileStepMessage(Console& console, std::string_view secondLine) {
    console.closeAllFiles();
    console.newLine();
    console.newLine();
    console.print(probableCauseLine);
    console.newLine();
    console.print(secondLine);
    console.newLine();
    console.newLine();
    console.print("PRESS ENTER TO CONTINUE:");
    console.newLine();
    console.inputText("", Question::marked);
}

}  // namespace trimensa
