/*
 * Asks for the angle unit until it gets one, stores the unit with its label, and goes on at
 * screenSetup, so the view is redrawn without another transform pass.
 */
#include "viewer/ViewCommands.h"

namespace trimensa {

PipelineStep AngleUnitToggle(Program& program) {
    program.step = Step::angleUnitToggle;
    Console& console = program.console;
    ViewState& view = program.view;
    for (;;) {
        console.locate(1, 1);
        const std::string answer = console.inputText("(D)EGREES  or   (R)ADIANS :", Question::bare);
        if (answer == "D" || answer == "d") {
            view.angleUnitLabel = "DEGREES";
            view.angleInDegrees = AngleUnit::degrees;
            return PipelineStep::screenSetup;
        }
        // Other answers, an empty one or "DEG" included, repeat the question at row 1.
        if (answer == "R" || answer == "r") {
            view.angleUnitLabel = "RADAINS";
            view.angleInDegrees = AngleUnit::radians;
            return PipelineStep::screenSetup;
        }
    }
}

}  // namespace trimensa
