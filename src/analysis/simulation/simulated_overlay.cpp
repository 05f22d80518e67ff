/*
 * Bridges a design and ngspice: it builds a simulation request over a final-response grid's span,
 * then turns the complex output voltages into the gain and phase drawn over the curve with op-amp
 * GBW. Half a turn is taken off the phase per inverting stage. The first point is then anchored to
 * the GBW curve's phase there, and each later point is unwrapped to the whole turn nearest the one
 * before.
 */
#include "analysis/simulation/simulated_overlay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/final_response/gbw_response.h"
#include "analysis/spice_netlist.h"
#include "core/math_helpers.h"

namespace tavrel {

SimulationRequest SimulationRequestOf(const Design& design, const std::vector<GridPoint>& grid) {
    SimulationRequest request;
    for (int s = 1; s <= design.State.StageCount; ++s) request.stages.push_back(SpiceStageOf(design.Circuit(s)));
    // With fewer than two points there is no span, so the request keeps its default sweep.
    if (grid.size() < 2) return request;
    request.startHz = grid.front().F;
    request.endHz = grid.back().F;
    // Decades are held at 0.1 or more so that equal end frequencies cannot divide by zero. For
    // example, 351 points over 3.5 decades give 350 / 3.5 = 100, and the epsilon keeps a quotient
    // a hair above 100 from rounding up to 101.
    const long double decades = std::max(0.1L, Log10(request.endHz / request.startHz));
    request.pointsPerDecade = static_cast<int>(std::ceil((grid.size() - 1) / decades - 1e-9L));
    return request;
}

SimulatedCurve SimulatedCurveOf(const Design& design, const SimulatedResponse& simulated) {
    constexpr double kTurn = 2 * std::numbers::pi;
    int inversions = 0;
    for (int s = 1; s <= design.State.StageCount; ++s) {
        const CircuitDefinition* circuit = FindCircuit(design.Circuit(s).CircuitNo);
        inversions += circuit && circuit->inverting ? 1 : 0;
    }
    SimulatedCurve c;
    c.hz = simulated.hz;
    double previous = 0;
    for (size_t k = 0; k < simulated.hz.size(); ++k) {
        c.gain.push_back(std::abs(simulated.output[k]));
        double phase = std::arg(simulated.output[k]) - inversions * std::numbers::pi;
        if (k == 0) {
            const auto first = GbwResponseAt(design, AllStages(design), 2 * kPi * simulated.hz.front());
            previous = first ? static_cast<double>(first->phase) : 0;
        }
        phase += kTurn * std::nearbyint((previous - phase) / kTurn);
        previous = phase;
        c.phase.push_back(phase);
    }
    return c;
}

}  // namespace tavrel
