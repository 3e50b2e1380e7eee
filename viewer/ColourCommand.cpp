#include <array>
#include <cmath>

#include "viewer/ViewCommands.h"

namespace trimensa {

PipelineStep ColourCommand(Program& program) {
    program.step = Step::colourCommand;
    Console& console = program.console;
    std::array<InputField, 3> answers{};
    for (InputField& field : answers)
        field.kind = FieldKind::single;
    // Refused silently until all three lie in their ranges.
    for (;;) {
        console.locate(1, 1);
        console.input("(BACKGROUND,PALETTE,COLOR) :", Question::bare, answers);
        const float background = answers[0].number;
        const float palette = answers[1].number;
        const float colour = answers[2].number;
        if (background < 0 || background > 15)
            continue;
        if (palette < 0 || palette > 1)
            continue;
        if (colour < 1 || colour > 3)
            continue;
        // Only the background takes effect; the lines keep colour 1.
        program.view.backgroundColour = std::floor(background);
        return PipelineStep::screenSetup;
    }
}

}  // namespace trimensa
