/*
 * Asks until it gets U or D, then shifts the view's scaleFactor and sends the pipeline back to
 * project the points again.
 */
#include "viewer/ViewCommands.h"

namespace trimensa {

PipelineStep ScaleCommand(Program& program) {
    program.step = Step::scaleCommand;
    Console& console = program.console;
    constexpr float step = 0.5f;
    constexpr float largest = 20;
    constexpr float smallest = 1;
    float change = 0;
    // Both accepted changes are nonzero, so zero means no valid answer yet.
    while (change == 0) {
        console.locate(1, 1);
        const std::string answer = console.inputText("SCALE:  (U/D) :", Question::bare);
        if (answer == "U" || answer == "u")
            change = step;
        else if (answer == "D" || answer == "d")
            change = -step;
        else
            console.beep();
    }
    ViewState& view = program.view;
    view.scaleFactor += change;
    // From 20, U gives 20.5 and is cut back to 20; from 1, D gives 0.5 and is raised to 1.
    if (view.scaleFactor > largest)
        view.scaleFactor = largest;
    if (view.scaleFactor < smallest)
        view.scaleFactor = smallest;
    // Only the projection is made again (no turn is pending after a complete drawing).
    return PipelineStep::transformPass;
}

}  // namespace trimensa
