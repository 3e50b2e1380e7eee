#pragma once
// Counts as the command line shows them, grouped.

#include <cstddef>
#include <string>

#include "text/Concat.h"  // Grouped
