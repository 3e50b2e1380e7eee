#pragma once
// The commands behind the view keys. Each asks its questions at row 1, column 1 of the graphics
// screen, over the drawing, and returns the pipeline step where the view continues.

#include "program/Program.h"
#include "viewer/View.h"

namespace trimensa {

enum class MoveDirection { up, left, right, down };

// The cursor keys: every point 5 units along X or Y; continues at resetBounds.
PipelineStep MoveCommand(Program& program, MoveDirection direction);

// F2: one half step up or down, held within 1..20; continues at transformPass.
PipelineStep ScaleCommand(Program& program);

// F3: a turn about X, Y or Z through a typed angle; continues at transformPass, and the drawing
// is made once more after it.
PipelineStep RotateCommand(Program& program);

// F4: the background colour (the palette number and colour are only checked); continues at
// screenSetup.
PipelineStep ColourCommand(Program& program);

// F6: angles in degrees or radians; continues at screenSetup.
PipelineStep AngleUnitToggle(Program& program);

}  // namespace trimensa
