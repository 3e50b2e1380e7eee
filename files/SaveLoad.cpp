// Placeholder until the file commands land.
#include "files/SaveLoad.h"

namespace trimensa {

void SaveFigure(Program&) {}
void LoadFigure(Program&) {}

}  // namespace trimensa
