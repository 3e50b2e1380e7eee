#pragma once
// The readers the page hands to the importer: its JavaScript readers of the asset library's
// formats and its JavaScript simplifier (frontends/web/PageModelReaders), as the importer's seam
// takes them.

#include "models/ModelReaders.h"

namespace trimensa {

ModelReaders PageReaders();

}  // namespace trimensa
