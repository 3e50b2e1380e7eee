#pragma once
// The ten view keys: F1 to F6 and the four cursor keys, armed after every complete drawing, and
// the command each one starts.

#include <optional>

#include "program/Program.h"
#include "viewer/View.h"

namespace trimensa {

// Arms 1-6 then 11-14, then binds them in the same order. Arming a held key releases it.
void ArmViewKeys(Keyboard& keyboard);

// Runs the command of a view key; returns the step where the pipeline continues, or nothing
// when the view is left for the main menu (F1).
std::optional<PipelineStep> RunViewCommand(Program& program, int trap);

}  // namespace trimensa
