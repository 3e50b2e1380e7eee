#pragma once
// A model brought into the view: turned upright with its front to the eye, centred and sized.

#include <string_view>

#include "models/Model.h"

namespace trimensa {

// The extent of the sample cube, which fills the view at the scale it starts with.
inline constexpr double fittedExtent = 40;

// "x", "y" or "z".
std::string_view AxisName(UpAxis axis);

// Turns a model from its file's coordinates (right-handed, `up` its up axis, its front towards
// +z when y is up and towards -y when z is up, as modelling tools make them) into the view's:
// y up, x to the right and z away from the eye, which looks from -z, so that the model's front
// faces the eye as the view starts. y up: (x, y, -z); z up: (x, z, y); x up: (-y, x, -z). The
// view's axes are left-handed, so each turn is also a mirror, which shows the model as it is.
void TurnToView(Model& model, UpAxis up);

// Moves the model's box to the origin and scales it evenly so that its largest extent is
// `extent`. A shift or a scale too small for the figure file's seven digits to show is not
// made, so that a figure exported and imported again comes back the same. The vertices of
// `alongside`, when given, are moved and scaled with the model's.
void FitModel(Model& model, double extent, Model* alongside = nullptr);

}  // namespace trimensa
