#pragma once
#include <vector>

#include "analysis/simulation/ngspice_simulation.h"
#include "circuits/records/design.h"
#include "core/design_state.h"

namespace tavrel {

// The simulation of a design over the range of a final-response grid: every stage as the
// netlist writes it, with as many points per decade as the grid has (on a grid of whole
// decades dividing its intervals evenly, the grid's own points).
SimulationRequest SimulationRequestOf(const Design& design, const std::vector<GridPoint>& grid);

// ngspice's output as it is drawn over the curve with op-amp GBW: gain in V/V, and the phase in
// radians on that curve's branch (the inversions of inverting stages left out as there, then
// the whole turn nearest to the curve at the first point, followed along the frequencies).
struct SimulatedCurve {
    std::vector<double> hz, gain, phase;
};
SimulatedCurve SimulatedCurveOf(const Design& design, const SimulatedResponse& simulated);

}  // namespace tavrel
