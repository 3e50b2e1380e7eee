#pragma once
#include "shell/Program.h"

namespace trimensa {

// The seven steps of the view pipeline, in the order they run.
enum class PipelineStep {
    resetBounds,
    measureBounds,
    centreFigure,
    transformPass,
    screenSetup,
    drawLines,
    rerunCheck,
};

// Main-menu option 3 (from resetBounds), or the way back into the view after a help-file failure
// (from screenSetup). Draws, then waits for the view keys; returns when F1 leaves the view.
void ViewFigure(Program& program, PipelineStep entry = PipelineStep::resetBounds);

}  // namespace trimensa
