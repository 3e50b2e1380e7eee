#pragma once
// A figure as a solid to print: every line a cylinder (a strut), every point a line uses a
// sphere (a node), each its own closed shell of triangles facing outward, in a model's
// right-handed axes with z up (the axes an STL or 3MF file has, so that importing the file again
// gives the figure upright), and the files that carry it: binary STL and 3MF.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "program/Figure.h"

namespace trimensa {

struct StrutSettings {
    double strutDiameter = 1;  // in the output's length: the figure's units times perUnit
    double nodeDiameter = 1.5;
    int segments = 24;   // corners of a strut's section, and of a node's equator
    double perUnit = 1;  // output length to one unit of the figure
};

struct StrutMesh {
    std::vector<std::array<float, 3>> vertices;
    std::vector<std::array<int, 3>> triangles;  // vertex numbers from 0, counterclockwise outside
    std::vector<std::size_t> shellEnds;         // where each shell's triangles end
    int struts = 0;
    int nodes = 0;
    std::vector<int> unusedPoints;   // no sphere: no line uses them
    std::vector<int> zeroLines;      // no cylinder: of no length
    std::vector<int> repeatedLines;  // no cylinder: another line joins the same two points
    std::vector<int> linesOutside;   // no cylinder: they name a point outside the figure
};

// The struts and nodes of the figure. A cylinder's section is the polygon of `segments` corners
// with the circle's own area, a node's radius is such that its triangles hold the sphere's own
// volume: the printed volume is the round solids', whatever the roundness.
StrutMesh StrutsOfFigure(const Figure& figure, const StrutSettings& settings);

// The words that start an STL file of struts and name the application of a 3MF package: how an
// earlier export's output is told from a model made elsewhere.
inline constexpr std::string_view strutsMaker = "TRIMENSA struts";

// The mesh as a binary STL file (lengths as they stand, read as millimetres by printers).
std::string StlBytes(const StrutMesh& mesh);

// The mesh as a 3MF package: one object a shell, gathered in one object built once, in
// millimetres.
std::string ThreeMfBytes(const StrutMesh& mesh);

}  // namespace trimensa
