// Placeholder until the edit menu lands.
#include "figure/EditMenu.h"

namespace trimensa {

void EditMenu(Program&) {}

}  // namespace trimensa
