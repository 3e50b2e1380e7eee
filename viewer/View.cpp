// The figure view. The seven pipeline steps run in one loop from an entry step to the end of a
// drawing; then the view keys are armed and the view waits for a request. A request taken at a
// dispatch point abandons the running drawing: its command runs and names the step where the
// pipeline starts again, or leaves the view. The dispatch points are all in this file: between
// two steps, between two points of measureBounds, between two lines of drawLines, and every pass
// of the waiting loop; transformPass has none.

#include "viewer/View.h"

#include <optional>

#include "viewer/Bounds.h"
#include "viewer/Drawing.h"
#include "viewer/TransformPass.h"
#include "viewer/ViewKeys.h"

namespace trimensa {
namespace {

using Request = std::optional<int>;

Step StepOf(PipelineStep step) {
    switch (step) {
        case PipelineStep::resetBounds:
            return Step::resetBounds;
        case PipelineStep::measureBounds:
            return Step::measureBounds;
        case PipelineStep::centreFigure:
            return Step::centreFigure;
        case PipelineStep::transformPass:
            return Step::transformPass;
        case PipelineStep::screenSetup:
            return Step::screenSetup;
        case PipelineStep::drawLines:
            return Step::drawLines;
        case PipelineStep::rerunCheck:
            return Step::rerunCheck;
    }
    return Step::viewWait;
}

Request MeasureBounds(Program& program) {
    const PointTable& points = program.figure.points;
    for (int i = 1; i <= program.figure.pointCount; ++i) {
        if (i > 1) {
            if (Request request = program.console.dispatchPoint())
                return request;
        }
        WidenBounds(program.view, points.x[i], points.y[i], points.z[i]);
    }
    return std::nullopt;
}

Request DrawLines(Program& program) {
    LineDrawing drawing(program);
    for (int i = 1; i <= program.figure.lineCount; ++i) {
        if (i > 1) {
            if (Request request = program.console.dispatchPoint()) {
                drawing.finish();
                return request;
            }
        }
        drawing.draw(i);
    }
    drawing.finish();
    return std::nullopt;
}

// How a step ended: the step that follows (none once the drawing is complete), or a request
// that a dispatch point inside the step took.
struct StepEnd {
    std::optional<PipelineStep> next;
    Request request;
};

StepEnd RunStep(Program& program, PipelineStep step) {
    program.step = StepOf(step);
    ViewState& view = program.view;
    switch (step) {
        case PipelineStep::resetBounds:
            ResetBounds(view);
            return {PipelineStep::measureBounds, std::nullopt};
        case PipelineStep::measureBounds:
            return {PipelineStep::centreFigure, MeasureBounds(program)};
        case PipelineStep::centreFigure:
            CentreFigure(view);
            return {PipelineStep::transformPass, std::nullopt};
        case PipelineStep::transformPass:
            TransformPass(program);
            return {PipelineStep::screenSetup, std::nullopt};
        case PipelineStep::screenSetup:
            ScreenSetup(program);
            return {PipelineStep::drawLines, std::nullopt};
        case PipelineStep::drawLines:
            return {PipelineStep::rerunCheck, DrawLines(program)};
        case PipelineStep::rerunCheck:
            // After a turn the figure is measured (without a reset) and drawn once more.
            if (view.rerunPending == Rerun::pending) {
                view.rerunPending = Rerun::done;
                return {PipelineStep::measureBounds, std::nullopt};
            }
            return {std::nullopt, std::nullopt};
    }
    return {std::nullopt, std::nullopt};
}

// The view at rest: nothing but starting the oldest request, waiting for input while there is
// none.
int WaitForRequest(Program& program) {
    Console& console = program.console;
    for (;;) {
        program.step = Step::viewWait;
        if (Request request = console.dispatchPoint())
            return *request;
        console.waitForInput();
    }
}

}  // namespace

std::optional<int> RunPipeline(Program& program, PipelineStep entry) {
    PipelineStep step = entry;
    for (;;) {
        const StepEnd end = RunStep(program, step);
        if (end.request || !end.next)
            return end.request;
        // Between two steps.
        if (Request request = program.console.dispatchPoint())
            return request;
        step = *end.next;
    }
}

void ViewFigure(Program& program, PipelineStep entry) {
    Console& console = program.console;
    console.keyboard().setTrapsActive(true);
    PipelineStep from = entry;
    for (;;) {
        Request request = RunPipeline(program, from);
        if (!request) {
            ArmViewKeys(console.keyboard());
            request = WaitForRequest(program);
        }
        const std::optional<PipelineStep> next = RunViewCommand(program, *request);
        // Released now; pressed meanwhile, it waits behind the others to run once more.
        console.keyboard().endCommand(*request);
        if (!next) {
            // Outside the view the keys are ordinary keys, and what still waits is dropped.
            console.keyboard().setTrapsActive(false);
            return;
        }
        from = *next;
    }
}

}  // namespace trimensa
