#include "analysis/final_response/gbw_response.h"

#include <cmath>
#include <numbers>

#include "circuits/catalog/circuit_definition.h"
#include "circuits/network/component_values.h"
#include "circuits/network/stage_function.h"

namespace tavrel {

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// What one stage needs at every point: its equations with real op amps, and its ideal function
// for the branch of the phase.
struct GbwStage {
    LinearNodalEquations equations;
    StageFunction ideal;
    long double sign = 1;  // the nodal solution of an inverting circuit carries the inversion
    bool built = false;
};

GbwStage GbwStageOf(const StageCircuitRecord& record) {
    GbwStage stage;
    const CircuitDefinition* circuit = FindCircuit(record.CircuitNo);
    if (circuit == nullptr) return stage;
    const ComponentValues values = ValuesInForce(record);
    stage.equations = LinearNodalEquationsOf(circuit->TopologyOf(record.CompResistors != 0), values,
                                             SinglePoleOpAmp(record.OpAmpGBW));
    stage.ideal = StageFunctionOf(*circuit, values);
    stage.sign = circuit->inverting ? -1 : 1;
    stage.built = true;
    return stage;
}

// Every stage from the first of the range to the last of the filter: the stages after the
// range load its last stage as they do on the board.
std::vector<GbwStage> GbwStagesOf(const Design& design, StageRange range) {
    std::vector<GbwStage> stages;
    for (int s = range.first; s <= design.State.StageCount; ++s) stages.push_back(GbwStageOf(design.Circuit(s)));
    return stages;
}

// One stage at one point: the gain, the angle of its change against the ideal stage (principal
// value), the ideal phase and the delay.
struct StagePoint {
    double gain = 0, change = 0, idealPhase = 0, delay = 0;
};

// The stages at one angular frequency, each loaded by the input of the stage after it (the
// last by nothing): worked from the last stage back, since a stage's input admittance depends
// on its own load. Only the first `count` are evaluated for the curve.
std::vector<StagePoint> Evaluate(const std::vector<GbwStage>& stages, size_t count, double w) {
    std::vector<StagePoint> points(count);
    const ComplexD s(0, w);
    ComplexD load = 0, loadSlope = 0;
    for (size_t i = stages.size(); i-- > 0;) {
        const GbwStage& stage = stages[i];
        if (!stage.built) {
            load = loadSlope = 0;
            continue;
        }
        const NodalSolution r = SolveLinearNodal(stage.equations, s, load, loadSlope);
        load = r.inputAdmittance;
        loadSlope = r.inputAdmittanceSlope;
        if (i >= count || r.value == ComplexD(0)) continue;
        const Complex ideal = stage.sign * EvaluateStageFunction(stage.ideal, Complex(0, static_cast<long double>(w)));
        StagePoint& p = points[i];
        p.gain = std::abs(r.value);
        if (ideal != Complex(0))
            p.change = std::arg(r.value / ComplexD(static_cast<double>(ideal.real()), static_cast<double>(ideal.imag())));
        p.idealPhase = static_cast<double>(StagePhase(stage.ideal, w));
        p.delay = -(r.slope / r.value).real();
    }
    return points;
}

// The angle nearest to `previous` among a + whole turns.
double Follow(double a, double previous) { return a + kTurn * std::nearbyint((previous - a) / kTurn); }

bool Empty(StageRange range) { return range.first > range.last; }

}  // namespace

OpAmpModel SinglePoleOpAmp(long double gbwHz) {
    return {kSinglePoleDcGain, 2 * std::numbers::pi_v<long double> * gbwHz, kSinglePoleOutputOhms};
}

std::optional<GbwCurves> GbwResponse(const Design& design, StageRange range, const std::vector<GridPoint>& grid) {
    if (Empty(range)) return std::nullopt;
    const std::vector<GbwStage> stages = GbwStagesOf(design, range);
    const size_t count = static_cast<size_t>(range.last - range.first + 1), points = grid.size();
    GbwCurves c{std::vector<double>(points, 1), std::vector<double>(points, 0), std::vector<double>(points, 0)};
    std::vector<double> change(count, 0);
    for (size_t k = 0; k < points; ++k) {
        const std::vector<StagePoint> at = Evaluate(stages, count, static_cast<double>(static_cast<long double>(grid[k].W)));
        for (size_t i = 0; i < count; ++i) {
            const StagePoint& p = at[i];
            // The change follows the grid: an op amp's pole may turn it past half a turn.
            change[i] = k == 0 ? p.change : Follow(p.change, change[i]);
            c.gain[k] *= p.gain;
            c.phase[k] += p.idealPhase + change[i];
            const double before = c.delay[k];
            c.delay[k] += p.delay;
            // A spike takes the previous point's value, as on the ideal curve.
            if (c.delay[k] > static_cast<double>(kDelayCutoff)) c.delay[k] = k > 0 ? c.delay[k - 1] : before;
        }
    }
    return c;
}

std::optional<GbwPoint> GbwResponseAt(const Design& design, StageRange range, long double w) {
    if (Empty(range)) return std::nullopt;
    const std::vector<GbwStage> stages = GbwStagesOf(design, range);
    GbwPoint point;
    point.gain = 1;
    for (const StagePoint& p : Evaluate(stages, static_cast<size_t>(range.last - range.first + 1), static_cast<double>(w))) {
        point.gain *= p.gain;
        point.phase += p.idealPhase + p.change;
        point.delay += p.delay;
    }
    return point;
}

}  // namespace tavrel
