// Placeholder until the help viewer lands.
#include "help/HelpViewer.h"

namespace trimensa {

void HelpViewer(Program&) {}

}  // namespace trimensa
