#pragma once
// The subcommands that work on files without a screen: import and export of Wavefront OBJ
// models, and render of a figure to a PNG or SVG picture.

#include <string>
#include <vector>

namespace trimensa {

// Whether a word names a subcommand (import, export, render).
bool IsSubcommand(const std::string& word);

// Runs the subcommand arguments[0] with the arguments after it; returns the exit status (0, or 1
// when the input cannot be used or the output cannot be written: RunError). Mistakes on the
// command line are CommandLineErrors.
int RunSubcommand(const std::vector<std::string>& arguments);

}  // namespace trimensa
