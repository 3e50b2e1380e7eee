#pragma once
// export FIGURE.FIG MODEL.stl|MODEL.3mf --struts D: the figure as struts and nodes to print.

#include <string>
#include <vector>

namespace trimensa {

// Whether the export's arguments ask for struts (--struts among them).
bool AsksForStruts(const std::vector<std::string>& arguments);

// Writes the struts of the figure (StrutsOfFigure) as STL or 3MF, by the output's ending, and
// says on standard error what it left out. Struts as thick as the shortest line, or a mistake
// in the options, are refused in one line (an ExitError).
void StrutExport(const std::vector<std::string>& arguments);

}  // namespace trimensa
