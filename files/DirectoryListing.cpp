// Placeholder until the directory listing lands.
#include "files/DirectoryListing.h"

namespace trimensa {

void DirectoryListing(Program&) {}

}  // namespace trimensa
