#pragma once
#include <optional>
#include <vector>

#include "analysis/final_response/final_response.h"
#include "circuits/network/nodal_analysis.h"
#include "circuits/records/design.h"

namespace tavrel {

// The op amp of the "with op-amp GBW" curve, the same as the single-pole model the netlist
// writes for a stage: an open-loop gain of 1e5 with its pole at GBW/1e5 and 100 ohm at the
// output, so that the curve and a simulation of the netlist compute the same circuit.
inline constexpr long double kSinglePoleDcGain = 1e5L;
inline constexpr long double kSinglePoleOutputOhms = 100;
OpAmpModel SinglePoleOpAmp(long double gbwHz);

// The realised filter as it will measure with real op amps: every stage of the range built
// with the values in force (a typed resistor with its value), predistorted as it was designed,
// the actively compensated ones in their compensated circuit, and every op amp the single pole
// of the stage's OpAmpGBW, worked out by nodal analysis of the circuit's template at each
// grid point (exact, not the first-order shift of pole frequency and Q).
//
// Gain in V/V; phase in radians on the branch of the ideal final response (the ideal curve
// plus the unwrapped angle of what the op amps change, so that the two curves lie together
// and an inverting stage adds no 180 degrees here either); group delay in seconds, with the
// final response's treatment of spikes above 10 s.
struct GbwCurves {
    std::vector<double> gain, phase, delay;
};
std::optional<GbwCurves> GbwResponse(const Design& design, StageRange range, const std::vector<GridPoint>& grid);

// The point calculator's value of the same at one angular frequency (the angle of the op amps'
// change taken within half a turn, there being no neighbour to follow).
struct GbwPoint {
    long double gain = 0, phase = 0, delay = 0;
};
std::optional<GbwPoint> GbwResponseAt(const Design& design, StageRange range, long double w);

}  // namespace tavrel
