#pragma once
// The render subcommand: a figure, or a model imported in memory, drawn by the view's own code
// as a PNG, an SVG or a GIF picture, a turntable of such pictures, or a plot-ready drawing.

#include <string>
#include <vector>

namespace trimensa {

// Runs `render` with arguments[1...]. What it cannot do is an ExitError: status 1 when the input
// cannot be used or the picture cannot be written, a CommandLineMistake for a mistake on the
// command line.
// With --each, a folder's pictures (RenderEach).
void RenderCommand(const std::vector<std::string>& arguments);

// The CommandLineMistake that RenderCommand would throw for the arguments, before it reads
// anything; nothing when they are well formed.
void CheckRenderArguments(const std::vector<std::string>& arguments);

}  // namespace trimensa
