#pragma once
// Wavefront OBJ models as the figure sees them: vertices, and lines between two of them. Reading
// takes `v`, `l` polylines and the edges of `f` faces (each edge once); writing gives `v` and `l`.

#include <string>
#include <string_view>

#include "models/Model.h"
#include "program/Figure.h"

namespace trimensa {

// A statement that cannot be read: its line (from 1) and what is wrong with it.
struct ObjError {
    int line = 0;
    std::string message;
};

// Reads an OBJ text; throws ObjError. Indices may be negative (counted back from the last vertex
// so far) and written v/vt/vn. `l a b c` gives the lines a-b and b-c as they stand; a face's
// edges are taken once, whichever way round, and not when a line already joins the two points.
// Comments and the other statements are ignored. The faces are kept as they stand.
Model ReadObj(std::string_view text);

struct ObjText {
    std::string text;
    int linesLeftOut = 0;  // lines that name a point outside the figure
};

// `v` for each point and `l` for each line, in the figure's order, so that importing the text
// gives the same figure.
ObjText WriteObj(const Figure& figure);

}  // namespace trimensa
