#pragma once
// OFF models (Object File Format) as text: "OFF" (or COFF, NOFF, STOFF...), the counts of
// vertices, faces and edges, a vertex to a line (x y z and whatever follows), a face to a line
// (its count of corners, their indices from 0, and maybe a colour). '#' starts a comment.

#include <string_view>

#include "models/Model.h"

namespace trimensa {

// Whether the text starts with an OFF header keyword.
bool IsOffHeader(std::string_view bytes);

// The model of an OFF file: its faces, one vertex for each position.
// Throws ExitError saying what is wrong.
Model ReadOff(std::string_view bytes);

}  // namespace trimensa
