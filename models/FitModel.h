#pragma once
// A model brought into the view: turned upright, centred and sized.

#include "models/Model.h"

namespace trimensa {

// The extent of the sample cube, which fills the view at the scale it starts with.
inline constexpr double fittedExtent = 40;

// Turns a model made with z up (x, y, z) into the view's way, y up: (x, z, -y), a quarter turn
// about x.
void TurnZUpright(Model& model);

// Moves the model's box to the origin and scales it evenly so that its largest extent is
// `extent`. A shift or a scale too small for the figure file's seven digits to show is not
// made, so that a figure exported and imported again comes back the same. The vertices of
// `alongside`, when given, are moved and scaled with the model's.
void FitModel(Model& model, double extent, Model* alongside = nullptr);

}  // namespace trimensa
