#pragma once
#include "core/design_state.h"
#include "core/responses.h"
#include "stages/stage_tables.h"

namespace tavrel {

// The ideal response of an approximation as the windows, the files and the analyses show it.
// A specified filter's comes from its approximation's poles and zeros. A user-defined filter's
// is the product of the stages the engineer entered, each its own transfer function: approximation
// slot 0 keeps their poles and zeros for the pole-zero plot and the design file, but not their
// numerators (a lowpass stage's wp^2, a bandpass stage's zero at the origin), so the response of
// slot 0 alone would be wrong in level and in shape.
FrequencyPoint IdealFilterResponseAt(const DesignState& state, const StageTables& stages, int approx, long double w);

// Fills the response table of one approximation on the current grid (points first..last).
void ComputeIdealResponses(DesignState& state, const StageTables& stages, int approx, int first = 0,
                           int last = kGridPoints - 1);

// The frequency range of a user-defined filter: a decade below its lowest pole, corner or zero
// frequency to a decade above its highest, in the display unit, and its grid.
void PrepareUserRanges(DesignState& state, const StageTables& stages);

}  // namespace tavrel
