// Create figure: the points, then the lines, appended to whatever figure is in memory. Ending
// the line entry is the only way out, and it marks the figure present even when nothing was typed.

#include "figure/CreateFigure.h"

#include "figure/LineEntryForm.h"
#include "figure/PointEntryForm.h"

namespace trimensa {

void CreateFigure(Program& program) {
    PointEntryForm(program);
    LineEntryForm(program);
    program.figure.figurePresent = true;
}

}  // namespace trimensa
