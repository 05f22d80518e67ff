#pragma once
#include "core/design_state.h"

namespace tavrel {

// Default frequency range, frequency grid, time span and time grid of the ideal responses.
void PrepareRanges(DesignState& state);
// A frequency range lo..hi in the display unit, its lower limit rounded down to one
// significant digit as the default ranges are, and its grid.
void SetFrequencyRange(DesignState& state, long double lo, long double hi);
// The frequency grid of FreqLo..FreqHi (display unit) on a log or linear axis.
void BuildFrequencyGrid(DesignState& state);
// The time grid of TimeSpan.
void BuildTimeGrid(DesignState& state);

// Fills the response table of one approximation for points first..last.
void ComputeResponses(DesignState& state, int approx, int first = 0, int last = kGridPoints - 1);

// The point calculator: the same formulas at one frequency or time.
struct FrequencyPoint {
    long double gainVv, gainDb, phaseRad, phaseDeg, delaySec;
};
FrequencyPoint IdealResponseAt(const DesignState& state, int approx, long double w);
// The frequency columns of one point of a response table.
void StoreFrequencyPoint(ResponsePoint& stored, const FrequencyPoint& point);
struct TimePoint {
    long double step, impulse;
};
TimePoint IdealTimeResponseAt(const DesignState& state, int approx, long double t);

}  // namespace tavrel
