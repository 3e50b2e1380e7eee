// Placeholder until the viewer lands.
#include "viewer/View.h"

namespace trimensa {

void ViewFigure(Program&, PipelineStep) {}

}  // namespace trimensa
