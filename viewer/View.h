#pragma once
#include <optional>

#include "program/Program.h"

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

// Runs the pipeline from an entry step to the end of a drawing; returns the view-key request
// that a dispatch point took and that cut the drawing short, or nothing once it is complete.
std::optional<int> RunPipeline(Program& program, PipelineStep entry);

}  // namespace trimensa
