/*
 * Supplies the words that LastResort in the error handler prints after "STOP in" when a failure
 * ends an armed run. The number printed with them comes separately from StepPosition, so rewording
 * a name leaves the reported position as it was.
 */
#include "program/Step.h"

namespace trimensa {

// Every enumerator has its own case and there is no default, so a compiler that warns about
// unhandled enumerators can point out a new step that has no name yet. The views refer to string
// literals and stay valid for the whole run.
std::string_view StepName(Step step) {
    switch (step) {
        case Step::startUp:
            return "start-up";
        case Step::titleScreen:
            return "the title screen";
        case Step::mainMenu:
            return "the main menu";
        case Step::clearMemory:
            return "Clear memory";
        case Step::endProgram:
            return "End program";
        case Step::createPoints:
            return "the point entry";
        case Step::createLines:
            return "the line entry";
        case Step::editMenu:
            return "the edit menu";
        case Step::pointListing:
            return "the point listing";
        case Step::lineListing:
            return "the line listing";
        case Step::changePoint:
            return "Change point";
        case Step::changeLine:
            return "Change line";
        case Step::resetBounds:
            return "resetBounds";
        case Step::measureBounds:
            return "measureBounds";
        case Step::centreFigure:
            return "centreFigure";
        case Step::transformPass:
            return "transformPass";
        case Step::screenSetup:
            return "screenSetup";
        case Step::drawLines:
            return "drawLines";
        case Step::rerunCheck:
            return "rerunCheck";
        case Step::viewWait:
            return "the view";
        case Step::moveCommand:
            return "the move";
        case Step::scaleCommand:
            return "the scale command";
        case Step::rotateCommand:
            return "the rotate command";
        case Step::colourCommand:
            return "the colour command";
        case Step::angleUnitToggle:
            return "the angle unit";
        case Step::helpMenu:
            return "the help menu";
        case Step::helpOpen:
            return "opening the help file";
        case Step::helpPager:
            return "the help pages";
        case Step::saveAsk:
            return "Save a figure";
        case Step::saveOpen:
            return "opening the file to save to";
        case Step::saveWrite:
            return "writing the figure file";
        case Step::loadAsk:
            return "Load a figure";
        case Step::loadOpen:
            return "opening the file to load from";
        case Step::loadRead:
            return "reading the figure file";
        case Step::directoryAsk:
            return "Directory";
        case Step::directoryList:
            return "listing the drive";
        // ErrorRecovery passes this step itself, in place of program.step, when a second failure
        // arrives while the first is being handled.
        case Step::errorRecovery:
            return "the error handler";
    }
    // Reached by a value without an enumerator, such as static_cast<Step>(150); without it the
    // function would end with no return value, which is undefined.
    return "an unknown step";
}

}  // namespace trimensa
