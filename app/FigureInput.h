#pragma once
// A figure file named on the command line, read in the strict form by the Load command's rules.

#include <string>

#include "program/Figure.h"

namespace trimensa {

// The figure of the file at `path` ("-": standard input); a file that cannot be read or holds
// no figure is an ExitError naming `role` and the file.
Figure LoadFigureFile(const std::string& path, const std::string& role);

}  // namespace trimensa
