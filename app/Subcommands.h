#pragma once
// The subcommands that work on files without a screen: import and export of Wavefront OBJ
// models, and render of a figure to a PNG or SVG picture.

#include <string>
#include <vector>

namespace trimensa {

// Whether a word names a subcommand (import, export, render).
bool IsSubcommand(const std::string& word);

// Runs the subcommand arguments[0] with the arguments after it. What it cannot do is an
// ExitError: status 1 when the input cannot be used or the output cannot be written, a
// CommandLineMistake for a mistake on the command line.
void RunSubcommand(const std::vector<std::string>& arguments);

}  // namespace trimensa
