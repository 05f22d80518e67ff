// The curve with single-pole op amps of a 10-stage design (a bandpass of order 20) on the
// 351-point grid: a nodal solution of every stage's template at every point, the stages loaded
// by one another. With one op amp per stage (MFB bandpass I) and with three (the bandpass of
// circuit index 11, a three-amplifier loop). Target: below 20 ms.
#include <benchmark/benchmark.h>

#include "analysis/final_response/final_grid.h"
#include "analysis/final_response/gbw_response.h"
#include "circuits/selection/select_circuit.h"
#include "staged_design.h"

namespace {

using namespace tavrel;

void GbwCurve(benchmark::State& state, int circuitIndex) {
    auto design = bench::StagedDesign(FilterKind::Bandpass, "20");
    for (int s = 1; s <= design->State.StageCount; ++s) SelectCircuit(*design, s, circuitIndex);
    RecalculateAll(*design, false);
    const std::vector<GridPoint> grid = FinalGrid(FinalAxisOf(design->State));
    for (auto _ : state) benchmark::DoNotOptimize(GbwResponse(*design, AllStages(*design), grid));
    state.counters["stages"] = design->State.StageCount;
    state.counters["points"] = static_cast<double>(grid.size());
}

void BM_GbwCurveOneAmpStages(benchmark::State& state) { GbwCurve(state, 4); }
void BM_GbwCurveThreeAmpStages(benchmark::State& state) { GbwCurve(state, 11); }

BENCHMARK(BM_GbwCurveOneAmpStages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GbwCurveThreeAmpStages)->Unit(benchmark::kMillisecond);

}  // namespace
