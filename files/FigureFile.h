#pragma once
// The .FIG text format: the two counts, x, y and z of every point, then the two endpoints of
// every line, one value to a line in the number form with its trailing blank, each line ended by
// CR LF; closing the file adds the byte 1A. Nothing else reads or writes this format. The Save and
// Load commands go through the Console's open file; the command line works on the bytes.

#include <string>

#include "console/Console.h"
#include "program/Figure.h"
#include "storage/FileInput.h"

namespace trimensa {

// Writes the figure to the file just opened for writing and closes it.
void WriteFigureFile(Console& console, const Figure& figure);

// The whole file for the figure, the closing byte 1A included.
std::string FigureFileBytes(const Figure& figure);

enum class FigureFileVerdict { loaded, refused };

// Reads the file just opened for reading and closes it. The values are taken into a scratch
// figure first; only a complete and acceptable one replaces the counts, points 1..pointCount and
// lines 1..lineCount of `figure` (the slots above the counts keep what they held). A file whose
// counts are negative, not whole or beyond the capacities, or whose endpoints round outside the
// 16-bit range, is refused and leaves `figure` as it was. Data that end too early fail with 62.
[[nodiscard]] FigureFileVerdict ReadFigureFile(Console& console, Figure& figure);

// The same reading over the bytes of a whole file.
[[nodiscard]] FigureFileVerdict ReadFigureBytes(FileInput& input, Figure& figure);

}  // namespace trimensa
