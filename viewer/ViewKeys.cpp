#include "viewer/ViewKeys.h"

#include <array>

#include "viewer/ViewCommands.h"

namespace trimensa {
namespace {

namespace trap {
constexpr int menu = 1;
constexpr int scale = 2;
constexpr int rotate = 3;
constexpr int colour = 4;
constexpr int help = 5;
constexpr int angleUnit = 6;
constexpr int up = 11;
constexpr int left = 12;
constexpr int right = 13;
constexpr int down = 14;
}  // namespace trap

// In the order they are armed and bound.
constexpr std::array<int, 10> viewKeys{trap::menu,  trap::scale,     trap::rotate, trap::colour,
                                       trap::help,  trap::angleUnit, trap::up,     trap::left,
                                       trap::right, trap::down};

}  // namespace

void ArmViewKeys(Keyboard& keyboard) {
    for (int key : viewKeys)
        keyboard.arm(key);
    for (int key : viewKeys)
        keyboard.bind(key);
}

std::optional<PipelineStep> RunViewCommand(Program& program, int trapNumber) {
    switch (trapNumber) {
        case trap::menu:
            return std::nullopt;
        case trap::scale:
            return ScaleCommand(program);
        case trap::rotate:
            return RotateCommand(program);
        case trap::colour:
            return ColourCommand(program);
        case trap::help:
            if (program.helpViewer)  // installed by the shell, which knows the help files
                program.helpViewer(program);
            ArmViewKeys(program.console.keyboard());  // as after a drawing; this releases F5
            return PipelineStep::screenSetup;
        case trap::angleUnit:
            return AngleUnitToggle(program);
        case trap::up:
            return MoveCommand(program, MoveDirection::up);
        case trap::left:
            return MoveCommand(program, MoveDirection::left);
        case trap::right:
            return MoveCommand(program, MoveDirection::right);
        case trap::down:
            return MoveCommand(program, MoveDirection::down);
    }
    // Only the ten view keys are ever bound.
    return PipelineStep::screenSetup;
}

}  // namespace trimensa
