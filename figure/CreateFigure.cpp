// Placeholder until the figure forms land.
#include "figure/CreateFigure.h"

namespace trimensa {

void CreateFigure(Program& program) { program.figure.figurePresent = true; }

}  // namespace trimensa
