#include "viewer/ViewKeys.h"

#include <array>

#include "viewer/ViewCommands.h"

namespace trimensa {
namespace {

// What each of the view's keys does, by the key's trap.
namespace viewKey {
constexpr int menu = trap::F(1);
constexpr int scale = trap::F(2);
constexpr int rotate = trap::F(3);
constexpr int colour = trap::F(4);
constexpr int help = trap::F(5);
constexpr int angleUnit = trap::F(6);
constexpr int up = trap::up;
constexpr int left = trap::left;
constexpr int right = trap::right;
constexpr int down = trap::down;
}  // namespace viewKey

// In the order they are armed and bound.
constexpr std::array<int, 10> viewKeys{
    viewKey::menu,      viewKey::scale, viewKey::rotate, viewKey::colour, viewKey::help,
    viewKey::angleUnit, viewKey::up,    viewKey::left,   viewKey::right,  viewKey::down};

}  // namespace

void ArmViewKeys(Keyboard& keyboard) {
    for (int key : viewKeys)
        keyboard.arm(key);
    for (int key : viewKeys)
        keyboard.bind(key);
}

std::optional<PipelineStep> RunViewCommand(Program& program, int trapNumber) {
    switch (trapNumber) {
        case viewKey::menu:
            return std::nullopt;
        case viewKey::scale:
            return ScaleCommand(program);
        case viewKey::rotate:
            return RotateCommand(program);
        case viewKey::colour:
            return ColourCommand(program);
        case viewKey::help:
            if (program.helpViewer)  // installed by the shell, which knows the help files
                program.helpViewer(program);
            ArmViewKeys(program.console.keyboard());  // as after a drawing; this releases F5
            return PipelineStep::screenSetup;
        case viewKey::angleUnit:
            return AngleUnitToggle(program);
        case viewKey::up:
            return MoveCommand(program, MoveDirection::up);
        case viewKey::left:
            return MoveCommand(program, MoveDirection::left);
        case viewKey::right:
            return MoveCommand(program, MoveDirection::right);
        case viewKey::down:
            return MoveCommand(program, MoveDirection::down);
    }
    // Only the ten view keys are ever bound.
    return PipelineStep::screenSetup;
}

}  // namespace trimensa
