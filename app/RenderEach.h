#pragma once
// render --each FOLDER OUTDIR: a picture of every model and figure in a folder, rendered in
// worker processes side by side, and a contact sheet of them all.

#include <string>
#include <vector>

namespace trimensa {

// Whether render's arguments ask for a folder's pictures (--each among them).
bool AsksForEach(const std::vector<std::string>& arguments);

// Renders each figure file and model of FOLDER (below it too with -r) as OUTDIR/NAME.png, the
// file's name and ending kept (part.stl as part.stl.png), with the other render options given,
// in -j N processes (one a core unless given); a picture newer than its file is left as it is.
// A file that cannot be rendered gets one line and the others go on; the lines are said in the
// files' order whatever order the workers finish in. With --contact-sheet SHEET.png the
// pictures are put in a grid with their names under them. Any file failed: an ExitError
// (status 1) counting them.
void RenderEach(const std::vector<std::string>& arguments);

}  // namespace trimensa
